#pragma once

#include <QIcon>
#include <QWidget>

// The launcher's title window: a caption over an empty window, shown maximized while the numerology
// application starts.
class Novalux : public QWidget {
    Q_OBJECT
public:
    explicit Novalux(QWidget* parent = nullptr);

    static QIcon icone();
};
