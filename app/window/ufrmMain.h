#pragma once

#include "app/window/anchored_layout.h"
#include "formats/table_layout.h"
#include "touchstone/number_format.h"
#include "touchstone/text_lines.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLocale;
class QPushButton;

namespace app {
class ChartPicture;
struct Report;
}

namespace chart {
class IChartDrawer;
class TChart;
class TLineSeries;
} // namespace chart

namespace app {
class AxisChoices;
class BandMenu;
class BandPlanChoice;
class BandTableControl;
class ChartMenu;
struct CurveFileReading;
class DerivedCurves;
class FeedlineCommands;
class FirstFileAxis;
class FramePlacement;
class LegendEntry;
class LegendPanel;
class LegendSplit;
class LoadProgressPanel;
class LoadQueue;
class MergedCommand;
class MarkerControl;
class MatchCommands;
class OpenFilesDialog;
class DifferenceView;
class ReadoutLabel;
class RecentMenu;
class ReferenceChoice;
struct Session;
class FaultsTableControl;
class TimeDomainView;
class ViewSwitch;
} // namespace app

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
    void setInfoWindow(TfrmInfo* infoWindow);
    touchstone::NumberFormat numberFormat() const { return m_numberFormat; }
    // The legend's entries, one per curve in load order, each with its
    // file and palette entry.
    app::LegendPanel* legend() const { return m_legend; }
    // The chart's right-click menu, where the chart's commands live.
    app::ChartMenu* chartMenu() const { return m_chartMenu; }
    // The view the chart shows (VSWR, return loss, ..., Smith) and its zoom.
    app::ViewSwitch* views() const { return m_views; }
    app::AxisChoices* axes() const { return m_axes; }
    // The curve the others are compared with, and their differences to it.
    app::ReferenceChoice* reference() const { return m_reference; }
    app::DifferenceView* difference() const { return m_difference; }
    // The band plan in use, kept in the user's settings: everything that
    // shows bands takes its bands() and follows its changed().
    app::BandPlanChoice* bandPlan() const { return m_bandPlan; }
    // The markers on the chart and their table.
    app::MarkerControl* markers() const { return m_markers; }
    app::BandTableControl* bandTable() const { return m_bandTable; }
    // The time-domain view's lines and choice, and its faults table.
    app::TimeDomainView* timeDomain() const { return m_timeDomain; }
    app::FaultsTableControl* faultsTable() const { return m_faultsTable; }
    // The system impedance and each curve's feedline.
    app::FeedlineCommands* feedlines() const { return m_feedlines; }
    // The curves made from other curves.
    app::DerivedCurves* derivedCurves() const { return m_derived; }
    // "Match at marker..." and its window.
    app::MatchCommands* match() const { return m_match; }
    // "Recent" in the chart's menu.
    app::RecentMenu* recentMenu() const { return m_recentMenu; }
    // The files being read off the window's thread and put on the chart in
    // the order asked for.
    app::LoadQueue* loads() const { return m_loads; }
    // Files are being read or put on the chart, or F5 waits to read them.
    bool isLoading() const;
    // Over the chart's bottom while a load takes a while, with "Cancel".
    app::LoadProgressPanel* loadProgress() const { return m_loadProgress; }

    void btnLoadClick();
    void Button2Click();
    void btnInfoClick();
    void Button1Click();
    // Save: asks for a PNG or SVG file and writes the picture there.
    void savePicture();
    // Copy: the picture goes to the clipboard as an image.
    void copyPicture();
    // The band editor on the plan in use.
    void editBands();
    // Ask for a CSV file and write one curve's points, or every curve's.
    void savePointsAsCsv(app::LegendEntry* entry);
    void saveAllCurvesAsCsv();
    // Ctrl+Z: the curve removed last comes back in its place.
    void undoRemoveCurve();
    // The legend's "Show S22" and back: the curve's file read for `port`.
    void switchPort(app::LegendEntry* entry, int port);
    // The chart and the legend as the user shares them, with every change
    // waiting to show (the time-domain lines, markers) shown first.
    app::ChartPicture picture();
    // The report of what the window shows now, as Save report and Print
    // make it.
    app::Report report();
    // The session file the window shows, opened or saved last; empty once
    // the plot is cleared.
    const QString& sessionFile() const { return m_sessionFile; }
    // For a picture drawn without a screen: the picture takes `size`, the
    // window that and its buttons' strip, which neither a screen nor the
    // smallest size a user may drag it to limits.
    void sizeForPicture(const QSize& size);

    // Reads one file into the line buffer and plots it before returning,
    // as an export needs; an error is thrown to the caller.
    void loadS1PFile(const QString& fileName);
    // Loads the files in order, each as "Load s1p" loads one, and a session
    // file as openSession() does: read off the window's thread, shown in
    // the order given once read (see loads()). An error for one file shows
    // the error dialog, and "OK" goes on with the next. What loads is a
    // recent file.
    void loadFiles(const QStringList& fileNames);
    // Replaces what is shown by the session in `fileName`, in turn with the
    // loads asked for before; a file that is no session this program reads
    // throws before anything changes, and each of its curves that fails
    // shows its error as a load does.
    void openSession(const QString& fileName);
    // The same at once, for an export: the first error ends the restore.
    void restoreSession(const app::Session& session, const QString& fileName = QString());
    // Asks for a session file and saves what is shown there.
    void saveSession();
    // What a session keeps of what the window shows now.
    app::Session currentSession() const;
    // Reads every curve's file again in place, in turn with the loads asked
    // for before: same order and colours; a file that fails keeps its old
    // curve. The frequency axis is set again from the first file, as after
    // a fresh start.
    void reloadFiles();

    // Puts a file read for a new curve on the chart; a bad line keeps the
    // points before it and is thrown.
    void PlotS1P(app::CurveFileReading& reading);
    app::LegendEntry* AddLegendItem(const QString& title, const QColor& color);
    void Chart1AfterDraw(chart::IChartDrawer& drawer);
    void DrawBand(chart::IChartDrawer& drawer, double lower, double upper);
    void Chart1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Chart1MouseLeave();

    // Plot state: the span of the first file plotted and whether one is.
    double FXMin = 0.0;
    double FXMax = 0.0;
    bool FPlotted = false;

    // The last loaded file's lines, read from the file on each walk; never
    // shown.
    touchstone::TextLines LineBuffer;

    chart::TChart* Chart1 = nullptr;
    QFrame* pnlLegend = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnInfo = nullptr;
    QPushButton* Button1 = nullptr;
    // The open dialog while it shows. A fresh one each time: a dialog used
    // again kept the completion list of its last use, which ate the next click.
    app::OpenFilesDialog* OpenDialog1 = nullptr;
    TfrmInfo* frmInfo = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void createControls();
    void connectHandlers();
    void addShortcuts();
    // Shows the open dialog; the chosen files, none when the user cancels.
    QStringList executeOpenDialog();
    // Reads `fileName` off the window's thread; at its turn plots it and
    // runs `loaded`.
    void queueFile(const QString& fileName, int port, std::function<void()> loaded,
                   const std::optional<formats::TableLayout>& table = std::nullopt);
    void reloadSeries(chart::TLineSeries& series, app::CurveFileReading& reading);
    // A new curve of `fileName` (none for one made from other curves) with
    // its entry at the legend's end, in the next colour, shown in the view
    // and against the system impedance of now; its sweep is empty.
    app::LegendEntry* addCurve(const QString& fileName, int port, const QString& title);
    void clearReadout();
    // The anchored layout, then the legend at the width the user wants.
    void layOutControls();
    void curveRemoved();
    void bandsChanged();
    // The screen's area free of task bars, where the windows are kept.
    QRect workArea() const;

    app::AnchoredLayout m_layout;
    app::FramePlacement* m_placement = nullptr;
    std::unique_ptr<app::FirstFileAxis> m_firstFileAxis;
    app::LegendPanel* m_legend = nullptr;
    app::LegendSplit* m_legendSplit = nullptr;
    app::ChartMenu* m_chartMenu = nullptr;
    app::ViewSwitch* m_views = nullptr;
    app::AxisChoices* m_axes = nullptr;
    app::ReferenceChoice* m_reference = nullptr;
    app::DifferenceView* m_difference = nullptr;
    app::BandPlanChoice* m_bandPlan = nullptr;
    app::BandMenu* m_bandMenu = nullptr;
    app::MarkerControl* m_markers = nullptr;
    app::BandTableControl* m_bandTable = nullptr;
    app::TimeDomainView* m_timeDomain = nullptr;
    app::FaultsTableControl* m_faultsTable = nullptr;
    app::FeedlineCommands* m_feedlines = nullptr;
    app::DerivedCurves* m_derived = nullptr;
    app::MatchCommands* m_match = nullptr;
    app::RecentMenu* m_recentMenu = nullptr;
    app::LoadQueue* m_loads = nullptr;
    app::MergedCommand* m_reloadCommand = nullptr;
    app::LoadProgressPanel* m_loadProgress = nullptr;
    app::ReadoutLabel* m_readout = nullptr;
    touchstone::NumberFormat m_numberFormat;
    // The file last chosen in the open dialog.
    QString m_openFileName;
    // Where the save dialog opens: the folder of the last picture saved.
    QString m_pictureFolder;
    // The same for CSV files.
    QString m_csvFolder;
    // The same for Touchstone files.
    QString m_touchstoneFolder;
    // The same for band files.
    QString m_bandFolder;
    // The same for sessions.
    QString m_sessionFolder;
    // The picture's size once sizeForPicture() set it.
    QSize m_pictureSize;
    QString m_sessionFile;
};
