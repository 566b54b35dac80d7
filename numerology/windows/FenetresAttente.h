#pragma once

#include "windows/FrmEsc.h"

#include <QPointer>

namespace num {

class FrmShape;
class Message;
struct EtatAppli;

// The cancel window, the wait banner and the printing notice: each is made on first use and then only
// shown and hidden until the program ends. The main window owns one and lends it to long operations.
class FenetresAttente {
public:
    FenetresAttente(EtatAppli& etat, CibleAnnulation cible, QWidget* parent);
    ~FenetresAttente();

    // What cancels the document being printed, given by the printing code.
    void setAnnuleImpression(std::function<void()> annule);

    FrmEsc& Esc();
    FrmShape& Shape();
    Message& Notice();

    // The printing notice with its caption, while a study is printed.
    void MontreImpression();
    void CacheImpression();

private:
    EtatAppli& m_etat;
    CibleAnnulation m_cible;
    QWidget* m_parent;
    // Guarded: the parent window may delete them first.
    QPointer<FrmEsc> m_esc;
    QPointer<FrmShape> m_shape;
    QPointer<Message> m_message;
};

} // namespace num
