/*
 * Builds a modal dialog filled by a single text field and keeps the Escape key from closing it.
 */
#include "app/window/ufrmInfo.h"

#include "app/window/anchored_layout.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

const QSize designClientSize(655, 488);

const char* const infoText = "Dessverre, lite info \u00e5 finne her.....\n"
                             "\n"
                             "Programmet er laget for \u00e5 lese inn S1P-filer, kalkulere VSWR og plotte resultatet "
                             "grafisk.\n"
                             "Egentlig mulig \u00e5 visualisere uendelig mange S1P-filer, men det er bare 20 unike "
                             "farger og visning av samme antall filnavn\n"
                             "For \u00e5 \"zoom in\", sett musepeker p\u00e5 \u00f8nsket punkt, hold venstre musetast "
                             "nede og dra ut en \u00f8nsket firkant. G\u00e5r tilbake til normal visning ved \u00e5 "
                             "klikke i omr\u00e5det.";

} // namespace

TfrmInfo::TfrmInfo(double screenDpi, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Some short info"));
    setModal(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lines wrap at the field's width, inside a word if need be, so nothing runs off sideways and
    // no horizontal bar is needed.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(QString::fromUtf8(infoText));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    // The layout object serves only for its factor here: at 96 dpi the 655 by 488 becomes 524 by
    // 390.
    resize(app::AnchoredLayout(screenDpi).scaledSize(designClientSize));
}

void TfrmInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // QDialog::keyPressEvent() would reject the dialog on this key, so it is not called.
        // Accepting the event also keeps it from going on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
