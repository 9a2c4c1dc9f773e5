// Answers the error dialog with "Abort": the process must end at once with
// exit code 0, without returning from the dialog.
#include "app/common/error_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    auto* poll = new QTimer(&application);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QLatin1String("Abort"))
                    button->click();
            }
        }
    });
    poll->start(5);
    app::showErrorDialog(nullptr, QStringLiteral("\"x\" is an invalid float"));
    std::puts("the error dialog returned after Abort");
    return 3;
}
