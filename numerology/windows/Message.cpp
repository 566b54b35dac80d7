/*
 * Builds the fixed-size printing notice, centred with the application state.
 */
#include "windows/Message.h"

#include "windows/PrepareDialogue.h"

namespace num {

Message::Message(EtatAppli& etat, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips(4680), Twips(3195));
    setWindowTitle(QStringLiteral("X"));
    CentreFenetre(this, etat);
}

} // namespace num
