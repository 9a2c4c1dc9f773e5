#pragma once

#include "app/anchored_layout.h"
#include "touchstone/number_format.h"
#include "touchstone/text_lines.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QFileDialog;
class QFrame;
class QLabel;
class QLocale;
class QPushButton;

namespace chart {
class IChartDrawer;
class TChart;
} // namespace chart

class TfrmInfo;

// The main window: the chart with its curves, the legend panel, the cursor
// read-out and the four commands.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // The layout is designed at 120 pixels per inch and scaled to `screenDpi`.
    explicit TfrmMain(double screenDpi, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Takes the user's number format from `locale`; called at start and
    // whenever the system announces new regional settings.
    void applyLocale(const QLocale& locale);
    void setInfoWindow(TfrmInfo* infoWindow) { frmInfo = infoWindow; }
    touchstone::NumberFormat numberFormat() const { return m_numberFormat; }

    void btnLoadClick();
    void Button2Click();
    void btnInfoClick();
    void Button1Click();

    void PlotS1P();
    void AddLegendItem(const QString& title, const QColor& color);
    void Chart1AfterDraw(chart::IChartDrawer& drawer);
    void DrawBand(chart::IChartDrawer& drawer, double lower, double upper);
    void Chart1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Chart1MouseLeave();

    // Plot state: the span of the first file plotted and whether one is.
    double FXMin = 0.0;
    double FXMax = 0.0;
    bool FPlotted = false;

    // The last loaded file's lines; never shown.
    touchstone::TextLines LineBuffer;

    chart::TChart* Chart1 = nullptr;
    QFrame* pnlLegend = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnInfo = nullptr;
    QPushButton* Button1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    TfrmInfo* frmInfo = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void createControls();
    void connectHandlers();
    // Shows the open dialog; false when the user cancels.
    bool executeOpenDialog();
    void clearReadout();

    app::AnchoredLayout m_layout;
    touchstone::NumberFormat m_numberFormat;
    QString m_openFileName;
};
