#pragma once

#include "rf/l_network.h"

#include <QString>
#include <QWidget>

namespace app {

// An L-network drawn as a ham draws it: the source on the left with its
// resistance, the load on the right, the series part in the upper wire and
// the shunt part across both wires, each with its value.
class SchematicWidget : public QWidget {
    Q_OBJECT
public:
    SchematicWidget(const rf::LNetwork& network, const QString& firstText, const QString& secondText,
                    const QString& sourceText, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    rf::LNetwork m_network;
    QString m_firstText;
    QString m_secondText;
    QString m_sourceText;
};

} // namespace app
