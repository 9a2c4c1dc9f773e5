#pragma once

#include <QDialog>

class QPlainTextEdit;

// A few lines of help in Norwegian, shown modally; closing only hides it, so
// the size and any edits stay until the program ends.
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    // The layout is designed at 120 pixels per inch and scaled to `screenDpi`.
    explicit TfrmInfo(double screenDpi, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;

protected:
    // Only the close box and Alt+F4 close it: Escape, which a dialog takes
    // as Cancel, does nothing here.
    void keyPressEvent(QKeyEvent* event) override;
};
