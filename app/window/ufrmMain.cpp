/*
 * Builds the main window, where curves from measurement files are compared, and joins the chart,
 * legend, views, bands, markers, tables and load queue that do the work. Files chosen, dropped or
 * picked from Recent go through loadFiles() into the queue, and each reading ends in PlotS1P(),
 * which adds a curve and its legend entry; a reload uses the same queue but ends in
 * reloadSeries(), which keeps the curve. Many parts ask for the view, the number format or the
 * reference through small functions handed to them, so they see the state of the moment. The
 * controls must exist before they are connected, and FormCreate() must have run before a file is
 * plotted.
 */
#include "app/window/ufrmMain.h"

#include "app/average/average_command.h"
#include "app/average/touchstone_save.h"
#include "app/axes/axis_choices.h"
#include "app/bands/band_bars.h"
#include "app/bands/band_editor.h"
#include "app/bands/band_hover.h"
#include "app/bands/band_menu.h"
#include "app/bands/band_plan_choice.h"
#include "app/bands/band_zoom.h"
#include "app/bands/band_zoom_menu.h"
#include "app/common/command_guard.h"
#include "app/common/merged_command.h"
#include "app/common/native_paths.h"
#include "app/csv/csv_commands.h"
#include "app/derived/derived_curves.h"
#include "app/feedline/feedline_commands.h"
#include "app/curves/curve.h"
#include "app/curves/curve_reading.h"
#include "app/curves/curves_on_chart.h"
#include "app/files/dropped_files.h"
#include "app/files/file_error.h"
#include "app/files/file_names.h"
#include "app/files/open_files_dialog.h"
#include "app/help/keys_window.h"
#include "app/import/table_choice.h"
#include "app/legend/color_choice.h"
#include "app/legend/legend_panel.h"
#include "app/loading/curve_file_reading.h"
#include "app/loading/load_progress_panel.h"
#include "app/loading/load_queue.h"
#include "app/loading/reloaded_curve.h"
#include "app/markers/marker_control.h"
#include "app/match/match_commands.h"
#include "app/menus/chart_menu.h"
#include "app/picture/chart_picture.h"
#include "app/picture/picture_commands.h"
#include "app/report/report.h"
#include "app/report/report_commands.h"
#include "app/plot/first_file_axis.h"
#include "app/plot/readout_text.h"
#include "app/plot/series_colors.h"
#include "app/tables/band_table_control.h"
#include "app/timedomain/faults_table.h"
#include "app/timedomain/time_domain_markers.h"
#include "app/timedomain/time_domain_view.h"
#include "app/recent/recent_files.h"
#include "app/recent/recent_menu.h"
#include "app/reference/difference_view.h"
#include "app/reference/reference_choice.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_state.h"
#include "app/views/view_chart.h"
#include "app/views/axis_titles.h"
#include "app/views/readout_label.h"
#include "app/views/view_switch.h"
#include "app/window/command_shortcuts.h"
#include "app/window/legend_split.h"
#include "app/placement/frame_placement.h"
#include "app/placement/screen_fit.h"
#include "app/window/ufrmInfo.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/band_plan.h"
#include "touchstone/read_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <memory>
#include <new>

namespace {

const QSize designClientSize(1411, 730);
// Exit as far from Info as the left buttons are from each other; a chart
// with room for its axes and the legend for a few entries.
const QSize designMinimumClientSize(444, 330);
// Used unscaled, in the screen's own coordinates, while the sizes above and the label's position
// below are scaled from 120 dpi.
const QPoint designPosition(473, 155);
const QPoint designLblInfoPosition(488, 685);

} // namespace

// The order matters: the handlers and shortcuts need the controls, and with the handlers connected
// before FormCreate() restores the saved choices, a change signalled while restoring reaches them.
TfrmMain::TfrmMain(double screenDpi, QWidget* parent) : QWidget(parent), m_layout(screenDpi)
{
    setWindowTitle(QStringLiteral("Load s1p-files and compare VSWR curves"));
    createControls();
    connectHandlers();
    addShortcuts();
    FormCreate();

    setMinimumSize(m_layout.scaledSize(designMinimumClientSize));
    resize(m_layout.scaledSize(designClientSize));
    // A hidden widget gets its resize event no earlier than when it is shown, so the controls are
    // placed here without waiting for it.
    layOutControls();
    // The designed place and size, unless that would put part of the frame
    // off a small screen.
    m_placement = new app::FramePlacement(this, [this](const QSize& frameSize) {
        return app::fittedInside(QRect(designPosition, frameSize), workArea());
    });
}

QRect TfrmMain::workArea() const
{
    const QScreen* screen = this->screen();
    // Without a screen the area is a square of 1,048,576 pixels a side, large enough that fitting
    // a window into it does not limit its size.
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
}

void TfrmMain::setInfoWindow(TfrmInfo* infoWindow)
{
    frmInfo = infoWindow;
    // Centred over this window each time it shows, inside the screen.
    new app::FramePlacement(frmInfo, [this](const QSize& frameSize) {
        // The frame and the work area are read when the function runs, so the place follows this
        // window to wherever it stands then, on another screen too.
        return QRect(app::centredOver(frameSize, frameGeometry(), workArea()), frameSize);
    });
}

TfrmMain::~TfrmMain()
{
    // A window closed runs no load; one only destroyed may still have one.
    app::saveNotedFiles();
}

// Makes the controls and the objects behind them in the order they need each other: many
// constructors take references to parts made further up, such as the views for the axes or the
// legend for the reference. Moving a line up could dereference a member that is not yet set.
void TfrmMain::createControls()
{
    using namespace app;
    m_layout.setDesignClientSize(designClientSize);

    // The button is taken as a reference to the member pointer, so the member itself is set. The
    // rectangle is in design pixels; the anchors say which edges of the window the button keeps
    // its distance to.
    auto addButton = [this](QPushButton*& button, const char* name, const QString& caption, const QRect& rect,
                            int anchors) {
        button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        m_layout.add(button, rect, anchors);
    };

    addButton(btnLoad, "btnLoad", QStringLiteral("Load s1p"), {24, 688, 94, 31}, AnchorLeft | AnchorBottom);
    addButton(Button2, "Button2", QStringLiteral("Clear plot"), {128, 688, 94, 31}, AnchorLeft | AnchorBottom);

    Chart1 = new chart::TChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    m_layout.add(Chart1, {8, 8, 1208, 666}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);

    pnlLegend = new QFrame(this);
    pnlLegend->setObjectName(QStringLiteral("pnlLegend"));
    pnlLegend->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlLegend->setLineWidth(1);
    pnlLegend->setAutoFillBackground(true);
    QPalette legendPalette = pnlLegend->palette();
    legendPalette.setColor(QPalette::Window, Qt::white);
    pnlLegend->setPalette(legendPalette);
    // The legend begins where the chart ends, at 8 + 1208 = 1216, and its right edge at 1216 + 180
    // = 1396 is also that of the Exit button, 15 design pixels from the window's edge.
    m_layout.add(pnlLegend, {1216, 21, 180, 622}, AnchorTop | AnchorRight | AnchorBottom);
    m_legend = new LegendPanel(pnlLegend, Chart1);
    m_legendSplit = new LegendSplit(*this, *Chart1, *pnlLegend, m_legend->width(), m_layout.factor());
    // A new width lays out everything afresh, not just the border: the split takes the legend's
    // present width as the designed one, which holds only just after the anchored layout has
    // placed it.
    connect(&m_legend->width(), &LegendWidth::changed, this,
            [this] { app::guardedEvent(this, [this] { layOutControls(); }); });
    m_chartMenu = new ChartMenu(this, Chart1);
    m_views = new ViewSwitch(*m_chartMenu, *Chart1);
    // The decimal sign is asked for through a function, because applyLocale() sets it later than
    // this and again whenever the locale changes.
    m_axes = new AxisChoices(this, *m_chartMenu, *Chart1, *m_views, [this] { return m_numberFormat.decimalSeparator; });
    m_bandPlan = new BandPlanChoice(this);
    m_bandMenu = new BandMenu(*m_chartMenu, *m_bandPlan);
    m_reference = new ReferenceChoice(*m_legend, *Chart1);
    m_difference = new DifferenceView(this, *m_chartMenu, *m_views, *m_reference);
    m_markers = new MarkerControl(this, *m_chartMenu, *Chart1, *m_views);
    m_bandTable = new BandTableControl(this, *m_chartMenu, *Chart1, [this] { return m_bandPlan->bands(); });
    // Both tables ask for the reference when they need it, so a change of reference takes no more
    // than the refreshes connected below.
    m_markers->setReference([this] { return m_reference->curve(); });
    m_bandTable->setReference([this] { return m_reference->curve(); });
    connect(m_reference, &ReferenceChoice::changed, m_markers, &MarkerControl::scheduleRefresh);
    connect(m_reference, &ReferenceChoice::changed, m_bandTable, &BandTableControl::scheduleRefresh);
    connect(m_reference, &ReferenceChoice::reflectionChanged, m_bandTable, &BandTableControl::scheduleRefresh);
    m_timeDomain = new TimeDomainView(this, *m_chartMenu, *Chart1, *m_views);
    m_faultsTable = new FaultsTableControl(this, *m_chartMenu, *Chart1, *m_timeDomain);
    // The table along the line needs each curve's line from m_timeDomain, which is made after the
    // markers, so it is handed to them here. Lines and axes are read when the table is made.
    m_markers->setAlongLineTable([this](const std::vector<Marker>& markers, const std::vector<const Curve*>& curves) {
        return timeDomainMarkerTable(markers, curves, [this](const Curve& curve) { return m_timeDomain->lineOf(curve); },
                                     m_views->timeDomainAxes());
    });
    addKeysAndMouse(this, *m_chartMenu);
    connect(m_bandPlan, &BandPlanChoice::changed, m_bandTable, &BandTableControl::scheduleRefresh);
    m_feedlines = new FeedlineCommands(*m_chartMenu, *Chart1, this);
    // A curve made from others goes the same way as one from a file, but with an empty file name,
    // by which addCurve() knows to show its name in the legend unshortened. The port is then
    // always 1.
    m_derived = new DerivedCurves(this, *Chart1, *m_legend,
                                  [this](const QString& name) { return addCurve(QString(), 1, name)->curve(); });
    m_match = new MatchCommands(this, *m_chartMenu, *m_markers, *Chart1, *m_derived);
    new AverageCommand(this, *m_chartMenu, *Chart1, *m_derived);
    m_recentMenu = new RecentMenu(*m_chartMenu);
    m_loads = new LoadQueue(this);
    m_loadProgress = new LoadProgressPanel(Chart1, this, *m_loads);

    // Creation order is also Qt's default Tab order, so Exit and Info come after Load and Clear
    // and whatever takes the focus in between.
    addButton(Button1, "Button1", QStringLiteral("Exit"), {1302, 688, 94, 31}, AnchorRight | AnchorBottom);
    addButton(btnInfo, "btnInfo", QStringLiteral("Info"), {231, 688, 94, 31}, AnchorLeft | AnchorBottom);

    lblInfo = new QLabel(QStringLiteral("lblInfo"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextFormat(Qt::PlainText);
    // The label is not added to m_layout, so layOutControls() leaves it where it is when the
    // window is resized.
    lblInfo->move(scaleDesignValue(designLblInfoPosition.x(), m_layout.factor()),
                  scaleDesignValue(designLblInfoPosition.y(), m_layout.factor()));
    lblInfo->adjustSize();
    m_readout = new ReadoutLabel(*Chart1, *lblInfo,
                                 {[this] { return m_views->view(); }, [this] { return FPlotted; },
                                  [this] { return m_numberFormat.decimalSeparator; },
                                  [this] { return m_views->timeDomainAxes(); },
                                  [this] { return m_views->measure(); }});

    new app::FileDropTarget(this, [this](const QStringList& files) { loadFiles(files); });
}

// Qt does not support exceptions thrown out of a slot, and commands such as a load may throw. The
// window's commands therefore run inside guarded() or guardedEvent(), and a new one should too.
void TfrmMain::connectHandlers()
{
    using app::guarded;
    using app::guardedEvent;
    connect(btnLoad, &QPushButton::clicked, this, guarded(this, [this] { btnLoadClick(); }));
    // Clearing the chart also drops the files still on their way to it.
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] {
                // The cancel belongs here and not in Button2Click(): opening a session from the
                // queue uses that function to clear the chart, and cancelling there would drop the
                // session's own files.
                m_loads->cancel();
                Button2Click();
            }));
    connect(btnInfo, &QPushButton::clicked, this, guarded(this, [this] { btnInfoClick(); }));
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Chart1, &chart::TChart::afterDraw, this, [this](chart::IChartDrawer& drawer) {
        guardedEvent(this, [&] { Chart1AfterDraw(drawer); });
    });
    connect(Chart1, &chart::TChart::mouseMoved, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        guardedEvent(this, [&] { Chart1MouseMove(shift, x, y); });
    });
    connect(Chart1, &chart::TChart::mouseLeft, this, [this] { guardedEvent(this, [this] { Chart1MouseLeave(); }); });
    connect(Chart1, &chart::TChart::menuRequested, this,
            guarded(this, [this](const QPoint& position) {
                // The markers are asked first; the chart's own menu opens only if they show none
                // for this place.
                if (!m_markers->showMarkerMenuAt(position))
                    m_chartMenu->showAt(position);
            }));
    // Queued, so that the read-out is refreshed from the event loop, once the other receivers of
    // the signal have run and the new view is complete. A direct call could read a half-changed
    // state.
    connect(m_views, &app::ViewSwitch::viewChanged, m_readout, &app::ReadoutLabel::refresh, Qt::QueuedConnection);
    connect(m_views, &app::ViewSwitch::timeDomainAxesChanged, m_readout, &app::ReadoutLabel::refresh,
            Qt::QueuedConnection);
    connect(m_bandPlan, &app::BandPlanChoice::changed, this, guarded(this, [this] { bandsChanged(); }));
    connect(m_bandMenu, &app::BandMenu::editRequested, this, guarded(this, [this] { editBands(); }));
    // Both functions go by the curves visible at the moment they are asked. The second is false in
    // a view whose points have no frequencies, where a zoom to a band has no meaning, and when no
    // visible curve reaches a band.
    auto* bandZoom = new app::BandZoomMenu(
        *m_chartMenu, [this] { return app::bandsReached(m_bandPlan->bands(), app::visibleCurvesOnChart(*Chart1)); },
        [this] {
            return app::pointsHaveFrequencies(m_views->view()) &&
                   app::anyBandReached(m_bandPlan->bands(), app::visibleCurvesOnChart(*Chart1));
        });
    connect(bandZoom, &app::BandZoomMenu::moreRequested, m_bandTable, guarded(this, [this] { m_bandTable->showTable(); }));
    connect(bandZoom, &app::BandZoomMenu::zoomRequested, this, guarded(this, [this](const rf::Band& band) {
                app::zoomToBand(*Chart1, m_views->view(), band, app::visibleCurvesOnChart(*Chart1),
                                m_views->measure());
            }));
    // The return type of the second function is spelled out because a lambda without it would
    // return a copy of the whole band plan at each call.
    new app::BandHover(*Chart1, {[this] { return m_views->view(); },
                                 [this]() -> const rf::BandPlan& { return m_bandPlan->bands(); },
                                 [this] { return FPlotted; }, [this] { return m_numberFormat.decimalSeparator; },
                                 [this] { return m_views->measure(); }});
    connect(m_legend, &app::LegendPanel::removed, this, guarded(this, [this] { curveRemoved(); }));
    connect(m_legend, &app::LegendPanel::savePointsRequested, this,
            guarded(this, [this](app::LegendEntry* entry) { savePointsAsCsv(entry); }));
    connect(m_legend, &app::LegendPanel::saveTouchstoneRequested, this, guarded(this, [this](app::LegendEntry* entry) {
                if (const app::Curve* curve = entry->curve())
                    app::askAndSaveTouchstone(this, *curve, m_touchstoneFolder, app::sourceFiles(*Chart1));
            }));
    connect(m_legend, &app::LegendPanel::portRequested, this,
            guarded(this, [this](app::LegendEntry* entry, int port) { switchPort(entry, port); }));
    connect(m_legend, &app::LegendPanel::feedlineRequested, this,
            guarded(this, [this](app::LegendEntry* entry) { m_feedlines->askFeedline(*entry); }));

    connect(m_loads, &app::LoadQueue::started, Chart1, [this] { Chart1->setRepaintsPaced(true); });
    // Also ends the hold that reloadFiles() puts on the curves' picture, so a reload must always
    // pass through the queue to its end for the curves to be drawn anew. After an ordinary load
    // there is no hold to end.
    connect(m_loads, &app::LoadQueue::finished, Chart1, [this] {
        Chart1->setRepaintsPaced(false);
        Chart1->holdCurvePicture(false);
    });
    // Ended, cancelled or stopped by Exit: what showed is in Recent.
    connect(m_loads, &app::LoadQueue::finished, this, [] { app::saveNotedFiles(); });
    connect(m_recentMenu, &app::RecentMenu::openRequested, this,
            guarded(this, [this](const QString& fileName) { loadFiles({fileName}); }));
    auto* saveSessionAction = new QAction(QStringLiteral("Save session..."), this);
    saveSessionAction->setObjectName(QStringLiteral("saveSession"));
    saveSessionAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveSessionAction, &QAction::triggered, this, guarded(this, [this] { saveSession(); }));
    m_chartMenu->addAction(app::ChartMenu::Group::Files, saveSessionAction);

    auto* undoRemove = new QAction(QStringLiteral("&Undo remove"), this);
    undoRemove->setObjectName(QStringLiteral("undoRemove"));
    undoRemove->setShortcuts(QKeySequence::Undo);
    undoRemove->setEnabled(false);
    connect(undoRemove, &QAction::triggered, this, guarded(this, [this] { undoRemoveCurve(); }));
    // An empty name means there is nothing to bring back: the command is then disabled and its
    // text names no curve. It starts in that state above, since the signal comes only with a
    // change.
    connect(m_legend, &app::LegendPanel::undoChanged, undoRemove, [this, undoRemove] {
        const QString name = m_legend->removedName();
        undoRemove->setEnabled(!name.isEmpty());
        undoRemove->setText(name.isEmpty() ? QStringLiteral("&Undo remove")
                                           : QStringLiteral("&Undo remove of \"%1\"").arg(name));
    });
    m_chartMenu->addAction(app::ChartMenu::Group::Files, undoRemove);

    auto* saveAllCsv = new QAction(QStringLiteral("Save all curves as CSV..."), this);
    connect(saveAllCsv, &QAction::triggered, this, guarded(this, [this] { saveAllCurvesAsCsv(); }));
    m_chartMenu->addAction(app::ChartMenu::Group::Files, saveAllCsv);
    // Whether there are curves is looked up as the menu opens, so adding and removing curves need
    // not keep the command up to date.
    connect(m_chartMenu, &app::ChartMenu::aboutToShow, saveAllCsv,
            [this, saveAllCsv] { saveAllCsv->setEnabled(Chart1->SeriesCount() > 0); });
    new app::ReportCommands(this, *m_chartMenu, [this] { return report(); },
                            [this] { return Chart1->SeriesCount() > 0; });
}

void TfrmMain::addShortcuts()
{
    using app::addButtonShortcut;
    addButtonShortcut(btnLoad, QKeySequence::keyBindings(QKeySequence::Open), QStringLiteral("Load one or more files"));
    addButtonShortcut(Button2, {QKeySequence(Qt::CTRL | Qt::Key_L)}, QStringLiteral("Remove all curves"));
    addButtonShortcut(btnInfo, QKeySequence::keyBindings(QKeySequence::HelpContents),
                      QStringLiteral("Show the information window"));
    // Exit gets Ctrl+Q where the platform has no key to quit. Load and Info take the platform's
    // keys as they are, and if there are none their tooltips show just the description.
    addButtonShortcut(Button1, app::standardKeysOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)),
                      QStringLiteral("End the program"));
    QShortcut* reload = app::addShortcut(this, QKeySequence::keyBindings(QKeySequence::Refresh),
                                         QStringLiteral("Reload every file from disk"));
    // The key asks m_reloadCommand instead of calling reloadFiles() itself, so a reload can be
    // waiting without having begun; isLoading() counts that too.
    m_reloadCommand = new app::MergedCommand(this, app::guarded(this, [this] { reloadFiles(); }));
    connect(reload, &QShortcut::activated, m_reloadCommand, &app::MergedCommand::request);
    QShortcut* save = app::addShortcut(this, QKeySequence::keyBindings(QKeySequence::Save),
                                       QStringLiteral("Save the chart and legend as a picture"));
    connect(save, &QShortcut::activated, this, app::guarded(this, [this] { savePicture(); }));
    QShortcut* copy = app::addShortcut(this, QKeySequence::keyBindings(QKeySequence::Copy),
                                       QStringLiteral("Copy the chart and legend as a picture"));
    connect(copy, &QShortcut::activated, this, app::guarded(this, [this] { copyPicture(); }));
}

void TfrmMain::FormCreate()
{
    Chart1->setBackColor(Qt::white);
    Chart1->setColor(Qt::white);
    // The window starts in the VSWR view, and a VSWR is by definition never below 1, so the axis
    // begins there.
    Chart1->setLeftRange({1.0, 20.0, true, true});
    FPlotted = false;
    // PlotS1P(), reloadSeries() and undoRemoveCurve() use this object without a check, so it has
    // to be made before the first curve comes. The range it finds reaches the chart through the
    // views, not directly.
    m_firstFileAxis = std::make_unique<app::FirstFileAxis>(
        [this](const chart::AxisRange& range) { m_views->setFrequencyRange(range); }, FXMin, FXMax, FPlotted);
    m_openFileName = app::lastOpenedFile();

    // As a child of the chart the label lies over the curves, and the two settings below keep it
    // from painting a background over them. Changing a widget's parent hides it, hence the show().
    lblInfo->setParent(Chart1);
    lblInfo->setAttribute(Qt::WA_TranslucentBackground);
    lblInfo->setAutoFillBackground(false);
    lblInfo->show();

    // The number format is set before the saved choices are restored, so what they bring up
    // already has the right decimal sign.
    applyLocale(QLocale::system());
    m_bandPlan->restore();
    m_views->axisTitles().restore();
    m_timeDomain->restore();
    m_legend->width().restore();
}

// Runs at the start and again when the system's locale changes. A part that keeps its own decimal
// sign has to be told here; the axes, the read-out and the band hover ask for m_numberFormat
// themselves. Files already in the queue are still read with the format they were queued with.
void TfrmMain::applyLocale(const QLocale& locale)
{
    m_numberFormat =
        touchstone::numberFormatFromLocale(locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
    m_legend->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_markers->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_bandTable->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_feedlines->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_derived->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_match->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_timeDomain->setDecimalSeparator(m_numberFormat.decimalSeparator);
    m_faultsTable->setDecimalSeparator(m_numberFormat.decimalSeparator);
}

void TfrmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        app::guardedEvent(this, [this] { applyLocale(QLocale::system()); });
    QWidget::changeEvent(event);
}

void TfrmMain::layOutControls()
{
    // First the designed placing, then the user's border: LegendSplit::apply() measures from what
    // m_layout has just set. The other way round the anchored layout would undo the split.
    m_layout.apply(size());
    m_legendSplit->apply();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    app::guardedEvent(this, [this] { layOutControls(); });
    QWidget::resizeEvent(event);
}

QStringList TfrmMain::executeOpenDialog()
{
    const std::unique_ptr<app::OpenFilesDialog> dialog = std::make_unique<app::OpenFilesDialog>(this);
    dialog->startAt(QDir::current().absoluteFilePath(QStringLiteral("S1Pfiles")), m_openFileName);
    // Set only while the dialog runs and cleared before it is destroyed at the end of this
    // function, so the member never points to a dialog that is gone.
    OpenDialog1 = dialog.get();
    const int result = dialog->exec();
    OpenDialog1 = nullptr;
    if (result != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog->chosenFiles();
    // Of several files the last one is remembered as the place to start next time. After Cancel
    // the earlier one stays, and the empty list makes loadFiles() do nothing.
    if (!chosen.isEmpty()) {
        m_openFileName = chosen.constLast();
        app::setLastOpenedFile(m_openFileName);
    }
    return chosen;
}

void TfrmMain::btnLoadClick()
{
    loadFiles(executeOpenDialog());
}

bool TfrmMain::isLoading() const
{
    // A reload that has been asked for but not begun has put nothing in the queue yet, so it is
    // asked about separately.
    return m_loads->isBusy() || m_reloadCommand->isPending();
}

void TfrmMain::loadFiles(const QStringList& fileNames)
{
    for (const QString& fileName : fileNames) {
        // However it came (the command line, a drop, Recent), the next open
        // dialog starts where it was.
        const auto remember = [this, fileName] {
            app::noteOpenedFile(fileName);
            m_openFileName = QFileInfo(fileName).absoluteFilePath();
        };
        if (app::isSessionFile(fileName)) {
            // A session is opened as a step of the queue, so it waits for the files named before
            // it. If openSession() throws, remember() does not run and the file is not noted as
            // opened.
            m_loads->addStep([this, fileName, remember] {
                openSession(fileName);
                remember();
            });
        } else if (const app::TableChoice choice = app::chooseTableColumns(this, fileName, m_numberFormat);
                   choice.load) {
            // The columns of a table are settled before the file is queued, and a file whose
            // choice says not to load is passed over while the rest go on.
            queueFile(fileName, 1, remember, choice.table);
        }
    }
}

void TfrmMain::queueFile(const QString& fileName, int port, std::function<void()> loaded,
                         const std::optional<formats::TableLayout>& table)
{
    // The format, the quantity and the system impedance are copied now, as the read works with
    // these values however long it waits. If the view changes meanwhile, addCurve() still gives
    // the new curve the view shown when it is plotted.
    const touchstone::NumberFormat format = m_numberFormat;
    const app::Quantity quantity = app::quantityOf(m_views->view());
    const std::optional<double> systemImpedance = m_feedlines->systemImpedance();
    m_loads->addRead(
        fileName, app::curveFileRead(fileName, format, port, quantity, systemImpedance, table),
        [this, loaded = std::move(loaded)](app::CurveFileReading& reading) {
            // PlotS1P() throws for a file with a bad line, so `loaded` does not run for it
            // although the points before that line are on the chart.
            PlotS1P(reading);
            loaded();
        });
}

void TfrmMain::openSession(const QString& fileName)
{
    const app::Session session = app::readSessionFile(fileName);
    // The file is read at once, but restoring is a further step of the queue, which keeps its own
    // copy of the session. The files of the session and the steps that follow them are queued in
    // turn, through the functions given here.
    m_loads->addStep([this, session, fileName] {
        app::restoreSession(
            session, {*m_legend, *m_views, *m_bandPlan, m_markers->markers(), *m_bandTable, *m_feedlines,
                      *m_timeDomain, m_markers->alongLineMarkers(), [this] { Button2Click(); },
                      [this](const QString& file, int port, const std::optional<formats::TableLayout>& table,
                             std::function<void()> loaded) { queueFile(file, port, std::move(loaded), table); },
                      [this](std::function<void()> step) { m_loads->addStep(std::move(step)); },
                      *m_derived, *m_reference, *m_difference, m_axes});
        // Set last, because Button2Click(), handed over above to clear the chart, empties it.
        m_sessionFile = fileName;
    });
}

// Does the same without the queue: each file is read and plotted before the next, and each step
// runs as soon as it is given, so the session is complete when this returns. openSession() returns
// before its session is restored.
void TfrmMain::restoreSession(const app::Session& session, const QString& fileName)
{
    app::restoreSession(session,
                        {*m_legend, *m_views, *m_bandPlan, m_markers->markers(), *m_bandTable, *m_feedlines,
                         *m_timeDomain, m_markers->alongLineMarkers(), [this] { Button2Click(); },
                         [this](const QString& file, int port, const std::optional<formats::TableLayout>& table,
                                const std::function<void()>& loaded) {
                             app::CurveFileReading reading =
                                 app::readCurveFileOnThreads(file, m_numberFormat, port, nullptr, table);
                             PlotS1P(reading);
                             loaded();
                             // As the event loop would between files: what the
                             // new widgets posted is handed out now.
                             QCoreApplication::sendPostedEvents();
                         },
                         [](const std::function<void()>& step) { step(); }, *m_derived, *m_reference,
                         *m_difference, m_axes});
    m_sessionFile = fileName;
}

app::Session TfrmMain::currentSession() const
{
    return app::captureSession({*m_legend, *m_views, *m_bandPlan, m_markers->markers(), *m_bandTable, *m_feedlines,
                                *m_timeDomain, m_markers->alongLineMarkers(), *m_reference, m_axes});
}

void TfrmMain::saveSession()
{
    const std::vector<const app::Curve*> curves = app::curvesOnChart(*Chart1);
    if (curves.empty())
        return;
    const QString firstFile = curves.front()->filePath();
    // Until a session has been saved, the dialog is given the folder of the first curve's file;
    // afterwards the folder saved to last.
    const QString folder = m_sessionFolder.isEmpty() ? QFileInfo(firstFile).absolutePath() : m_sessionFolder;
    const QString saved = app::askAndSaveSession(this, currentSession(), app::shortName(firstFile), folder,
                                                 app::sourceFiles(*Chart1));
    // An empty name means nothing was saved, so the folder and the session's name stay as they
    // were.
    if (saved.isEmpty())
        return;
    m_sessionFolder = QFileInfo(saved).absolutePath();
    m_sessionFile = saved;
    app::addRecentFile(saved);
}

void TfrmMain::loadS1PFile(const QString& fileName)
{
    // As the queue reads, the points worked out while they are read.
    touchstone::ReadControl control;
    // curveFileRead() gives back the function the queue would run; here it is called at once, with
    // a control of its own. The table columns are those remembered for the file, where loadFiles()
    // calls chooseTableColumns().
    app::CurveFileReading reading =
        app::curveFileRead(fileName, m_numberFormat, 1, app::quantityOf(m_views->view()),
                           m_feedlines->systemImpedance(), app::rememberedTableColumns(fileName))(control);
    PlotS1P(reading);
}

// Queues one read for each curve that came from a file, and a closing step after them. This
// function returns before they run, so what they share, the state of the axis and whether the
// reference was read, is held in shared pointers that the steps keep alive.
void TfrmMain::reloadFiles()
{
    // The axis starts over only when the first file read again is ready, so
    // that the chart keeps its bands and read-out while the files are read.
    struct Axis {
        bool startedOver = false;
        app::FirstFileAxis::Saved before{};
    };
    auto axis = std::make_shared<Axis>();
    // A reference whose file fails to be read ends the difference view; one
    // made from other curves follows them.
    const app::Curve* chosen = m_reference->curve();
    // Null without a reference, or if the reference is made from other curves. The QPointer also
    // becomes null if the curve is deleted before the closing step, which then has nothing to
    // report.
    const QPointer<app::Curve> reference = chosen && !chosen->isMadeFromCurves() ? m_reference->curve() : nullptr;
    auto referenceRead = std::make_shared<bool>(false);
    const touchstone::NumberFormat format = m_numberFormat;
    // Each curve read again would draw every curve again: the picture
    // follows once the reload has ended.
    if (Chart1->SeriesCount() > 0)
        Chart1->holdCurvePicture(true);
    for (int i = 0; i < Chart1->SeriesCount(); ++i) {
        chart::TLineSeries* series = Chart1->Series(i);
        const app::Curve* curve = app::Curve::of(*series);
        // A curve made from others follows them as they are read again.
        if (!curve || curve->isMadeFromCurves())
            continue;
        // Everything the read needs is copied from the curve here, since the curve may be gone by
        // the time the file's turn comes.
        const QString fileName = curve->sourceFile();
        const int port = curve->port();
        const app::Quantity quantity = curve->quantity();
        const std::optional<double> systemImpedance = curve->systemImpedance();
        m_loads->addRead(
            fileName, app::curveFileRead(fileName, format, port, quantity, systemImpedance, curve->tableLayout()),
            [this, axis, series = QPointer<chart::TLineSeries>(series), isReference = curve == reference,
             referenceRead](app::CurveFileReading& reading) {
                // The first file that is ready starts the axis over, and the flag keeps later ones
                // from wiping out what it settled. If no file can be read, the axis is never
                // touched.
                if (!axis->startedOver) {
                    axis->before = m_firstFileAxis->startOver();
                    axis->startedOver = true;
                }
                // Null if the curve was removed while its file waited; the reading is then
                // dropped.
                if (series)
                    reloadSeries(*series, reading);
                if (isReference)
                    *referenceRead = true;
            });
    }
    // Queued after the reads, so by now each of them has succeeded or failed. The saved axis
    // matters only if it was started over, and the reference counts as unread if it is still there
    // but its flag was never set.
    m_loads->addStep([this, axis, reference, referenceRead] {
        if (axis->startedOver)
            m_firstFileAxis->keepOldUnlessSettled(axis->before);
        if (reference && !*referenceRead)
            m_difference->referenceNotRead(reference->legendName(), app::Measure::Value);
    });
}

// Puts a file read again into the curve already there, so its colour, place and legend entry stay,
// unlike PlotS1P(), which adds a new one.
void TfrmMain::reloadSeries(chart::TLineSeries& series, app::CurveFileReading& reading)
{
    app::Curve* curve = app::Curve::of(series);
    // A curve switched to another port meanwhile keeps what it shows.
    if (!curve || curve->port() != reading.port)
        return;
    app::showReloaded(*curve, reading);
    LineBuffer = std::move(reading.lines);
    // The axis goes by the curve's VSWR span whatever view is shown. The span is noted first, then
    // the axis is settled with it.
    m_firstFileAxis->noteSpan(curve->vswrSpan());
    m_firstFileAxis->settle();
}

// Takes the reading apart: the lines and the points are moved out, so the caller must not use them
// afterwards. The curve and its legend entry are made first and then filled, which is why a lack
// of memory has to take the entry away again.
void TfrmMain::PlotS1P(app::CurveFileReading& reading)
{
    LineBuffer = std::move(reading.lines);
    app::LegendEntry* entry = addCurve(reading.fileName, reading.port, app::fileNamePart(reading.fileName));
    app::Curve* curve = entry->curve();
    curve->setSource(reading.format, reading.table);

    // A bad line keeps the points before it, as if the file ended there.
    try {
        curve->takeReading(std::move(reading.sweep), reading.comments, reading.badLine ? reading.badLine->line() : 0,
                           std::move(reading.prepared));
    } catch (const std::bad_alloc&) {
        m_legend->discard(entry);
        LineBuffer.failForLackOfMemory();
    }
    m_firstFileAxis->noteSpan(curve->vswrSpan());
    m_firstFileAxis->settle();
    // Thrown last, when the curve is on the chart and the axis is settled, so the message about
    // the bad line does not cost the user the points before it.
    if (reading.badLine)
        throw app::errorNamingFile(*reading.badLine, reading.fileName);
}

app::LegendEntry* TfrmMain::addCurve(const QString& fileName, int port, const QString& title)
{
    auto* series = new chart::TLineSeries(Chart1);
    // One legend entry per curve; the colours in use count only while the
    // palette is not used up.
    const int curveCount = m_legend->count();
    const bool paletteLeft = curveCount < static_cast<int>(app::SeriesColors.size());
    const int colorIndex =
        app::nextColorIndex(curveCount, paletteLeft ? m_legend->colorIndicesInUse() : std::vector<int>());
    const QColor color = app::seriesColor(colorIndex);
    series->SeriesColor = color;
    series->LinePen.setColor(color);
    series->LinePen.setWidth(2);
    series->ShowPoints = false;
    series->Title = title;
    // The curve joins the chart and takes the view, the bands and the system impedance while still
    // empty. The points come afterwards, from the caller, and are shown the right way from the
    // start.
    app::Curve* curve = app::Curve::create(*series, fileName, port);
    Chart1->AddSeries(series);
    m_views->adopt(*curve);
    m_feedlines->adopt(*curve);
    // A curve made from others has no file name, and its title is shown as it stands. A file's
    // title is shortened by AddLegendItem().
    app::LegendEntry* entry = fileName.isEmpty() ? m_legend->add(title, color) : AddLegendItem(title, color);
    entry->setCurve(series, colorIndex);
    return entry;
}

app::LegendEntry* TfrmMain::AddLegendItem(const QString& title, const QColor& color)
{
    return m_legend->add(app::shownFileName(app::shortName(title)), color);
}

// Empties the chart and what depends on its curves. It serves the Clear plot button and, as the
// function that clears the chart, the restoring of a session, so it must leave the load queue
// alone.
void TfrmMain::Button2Click()
{
    Chart1->ClearSeries();
    // Stops the band bars, which Chart1AfterDraw() draws only while this is true.
    FPlotted = false;
    m_markers->clear();
    clearReadout();
    m_legend->clear();
    m_sessionFile.clear();
}

void TfrmMain::curveRemoved()
{
    // Without curves the plot ends as "Clear plot" ends it, so the band
    // bars go and the next file sets the frequency range again.
    if (Chart1->SeriesCount() > 0)
        return;
    // Unlike Button2Click(), this leaves the legend and the session's name as they are;
    // undoRemoveCurve() can still bring the curve back through the legend.
    FPlotted = false;
    m_markers->clear();
    clearReadout();
}

void TfrmMain::undoRemoveCurve()
{
    // The view, bands and system impedance may have changed meanwhile.
    for (app::Curve* curve : m_legend->undoRemove()) {
        m_views->adopt(*curve);
        m_feedlines->adopt(*curve);
        m_firstFileAxis->noteSpan(curve->vswrSpan());
        m_firstFileAxis->settle();
    }
}

void TfrmMain::switchPort(app::LegendEntry* entry, int port)
{
    app::Curve* curve = entry->curve();
    if (!curve)
        return;
    app::switchPort(*curve, port, m_numberFormat);
    // The name is read after the switch because it may tell the port; if switching throws, the
    // entry keeps its old name.
    entry->setName(curve->legendName());
}

void TfrmMain::bandsChanged()
{
    m_views->setBands(m_bandPlan->bands());
    // The bars are not kept anywhere: Chart1AfterDraw() reads the band plan at each drawing, so a
    // repaint is enough to show the new ones.
    Chart1->update();
}

void TfrmMain::editBands()
{
    app::editBands(this, *m_bandPlan, m_numberFormat.decimalSeparator, m_bandFolder);
}

void TfrmMain::savePointsAsCsv(app::LegendEntry* entry)
{
    if (const app::Curve* curve = entry->curve())
        app::askAndSaveCsv(this, {curve}, curve->plainName(), m_csvFolder, app::sourceFiles(*Chart1),
                           m_reference->curve());
}

void TfrmMain::saveAllCurvesAsCsv()
{
    const std::vector<const app::Curve*> curves = app::curvesOnChart(*Chart1);
    if (!curves.empty())
        app::askAndSaveCsv(this, curves, QStringLiteral("curves"), m_csvFolder, app::sourceFiles(*Chart1),
                           m_reference->curve());
}

void TfrmMain::btnInfoClick()
{
    // setInfoWindow() must have been called before the button is used. exec() returns only when
    // the window is closed.
    frmInfo->exec();
}

void TfrmMain::Button1Click()
{
    m_loads->cancel();
    // exit() merely tells the event loop to end, and the rest of this event still runs; the window
    // is not closed by it.
    QCoreApplication::exit(0);
}

app::ChartPicture TfrmMain::picture()
{
    // The time domain settles before the markers, whose table along the line is made from its
    // lines. The report takes its picture through here too.
    m_timeDomain->settle();
    m_markers->settle();
    return app::ChartPicture(*this, *Chart1, *pnlLegend, m_pictureSize);
}

app::Report TfrmMain::report()
{
    return app::makeReport(picture(),
                           {*Chart1, *m_legend, *m_views, *m_bandPlan, m_markers->markers(), *m_bandTable,
                            *m_feedlines, m_numberFormat.decimalSeparator, m_reference->curve()},
                           m_sessionFile);
}

void TfrmMain::sizeForPicture(const QSize& size)
{
    // The placement would go on fitting the window to the screen, and the minimum size would
    // refuse a small picture, so both go before the resize.
    delete m_placement;
    m_placement = nullptr;
    setMinimumSize(0, 0);
    // The buttons' strip, which the picture leaves out, comes on top.
    const int buttons = height() - picture().size().height();
    resize(size + QSize(0, buttons));
    m_pictureSize = size;
}

void TfrmMain::savePicture()
{
    // The suggested name comes from the first curve's title, or is "chart" when there is none.
    const QString baseName =
        Chart1->SeriesCount() > 0 ? app::shortName(Chart1->Series(0)->Title) : QStringLiteral("chart");
    app::ChartPicture shared = picture();
    app::askAndSavePicture(this, shared, baseName, m_pictureFolder, app::sourceFiles(*Chart1));
}

void TfrmMain::copyPicture()
{
    app::ChartPicture shared = picture();
    app::copyPicture(shared);
}

void TfrmMain::Chart1AfterDraw(chart::IChartDrawer& drawer)
{
    // Runs at each drawing of the chart. There are no bars before a first file has set the
    // frequency range, nor with a view and measure that show none.
    if (!FPlotted || !app::showsBandBars(m_views->view(), m_views->measure()))
        return;
    for (const rf::Band& band : m_bandPlan->bands())
        DrawBand(drawer, band.lower, band.upper);
}

void TfrmMain::DrawBand(chart::IChartDrawer& drawer, double lower, double upper)
{
    const std::optional<QRect> bar = app::bandBarRect(*Chart1, m_views->view(), lower, upper, m_views->measure());
    // No rectangle means the band has no bar to show on the chart as it is now.
    if (!bar)
        return;
    drawer.SetBrushParams(Qt::SolidPattern, QColor(0, 255, 0));
    drawer.SetPenParams(Qt::NoPen, QColor(0, 255, 0), 1);
    // QRect's right() and bottom() are the last pixels inside, while FillRect() is given the edge
    // after them: a bar from 100 and 20 wide has right() 119, and 120 is passed.
    drawer.FillRect(bar->left(), bar->top(), bar->right() + 1, bar->bottom() + 1);
}

void TfrmMain::Chart1MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    m_readout->showAt(QPoint(x, y), shift);
}

void TfrmMain::Chart1MouseLeave()
{
    clearReadout();
}

// Used when the pointer leaves the chart, when the plot is cleared and when the last curve is
// removed, so no values of a vanished curve stay on show.
void TfrmMain::clearReadout()
{
    m_readout->clear();
}
