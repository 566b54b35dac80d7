#pragma once

#include <QProxyStyle>

namespace plat {

// The desktop's own style, except that the few icons a window asks for as it is built (the menu bar's
// overflow arrows) are drawn when first shown. The style's own are picture files, and reading the first
// picture file loads every image module of the machine: milliseconds before the first window appears.
class StyleAppli : public QProxyStyle {
    Q_OBJECT
public:
    StyleAppli();

    QIcon standardIcon(StandardPixmap icone, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace plat
