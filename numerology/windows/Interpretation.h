#pragma once

#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace plat {
class Dialogues;
}

namespace num {

class FenetresAttente;
class RichTextBox;
struct EtatAppli;

// The interpretation window: the user ticks studies of one group, and the engine writes their text,
// shown in the pane, printed, or handed to the word processor. Modeless.
class Interpretation : public QDialog {
    Q_OBJECT
public:
    // attente: the main window's cancel window and wait banner (the window makes its own without it).
    // cocheTypeCalcul: the main window's marking of the kind of calculation, for the entry window.
    Interpretation(EtatAppli& etat, plat::Dialogues& dialogues, FenetresAttente* attente = nullptr,
                   std::function<void(int16_t)> cocheTypeCalcul = {}, QWidget* parent = nullptr);
    ~Interpretation() override;

    static constexpr const char* Titre = "Interprétation Luc-Armand Rolavin";

    // The entry window, shown modally (tests put their own in its place).
    void setMontreSaisie(std::function<void()> montre) { m_montreSaisie = std::move(montre); }
    // Asked before "Nouveau 1er" or "Ouvrir 1er" replaces the current chart; false keeps it.
    void setRemplacementAccepte(std::function<bool()> accepte) { m_remplacementAccepte = std::move(accepte); }

    Interpret& moteur() { return *m_moteur; }
    RichTextBox* TxtLib() const { return m_txtLib; }
    QCheckBox* AubChk(int i) const { return m_aubChk[static_cast<std::size_t>(i)]; }
    // The document title of the printout (upper-case group caption).
    const QString& tag() const { return m_tag; }
    // The name of the printout's job: the group of the text and the charts' names.
    std::string titreTravail() const;

    void LibellesDates();
    void AubChk_Click(int i);
    void CmdOk_Click();
    void CmdPrint_Click();
    void CmdWordPad_Click();
    void CmdRapport_Click();
    void MenPraticien_Click();
    void CmdCan_Click();
    void MenFichier_Click(bool second, bool ouvrir);
    void Mendat_Click(int i);
    void Unload(bool annule);

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void construit();
    void creeMenus();
    void charge();
    // Asks for the chart of a person who has no name yet; false when the entry was cancelled.
    bool demandeTheme(bool second);
    void montreSaisie();
    // The client report is offered once a text has been generated.
    void rapportPossible(bool possible);
    // Reads the chart file of the first or second slot; false when there was none to read.
    bool litTheme(bool second);
    void societeOuverte(bool second);
    // The pane tells that a company has no interpretation, when one of the charts is a company.
    void afficheRestriction();

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::unique_ptr<FenetresAttente> m_attentePropre;
    FenetresAttente* m_attente = nullptr;
    std::function<void(int16_t)> m_cocheTypeCalcul;
    std::function<void()> m_montreSaisie;
    std::function<bool()> m_remplacementAccepte;
    LecteurSections m_lecteur;
    std::unique_ptr<Interpret> m_moteur;
    std::unique_ptr<SuiviInterpret> m_suivi;
    QString m_tag;
    bool m_parCode = false;     // options being set by code
    bool m_occupe = false;      // a generation or a printout is under way (the cancel window lets events in)
    bool m_texteGenere = false; // the pane holds a generated text: only that may go to the word processor

    QMenuBar* m_menu = nullptr;
    QWidget* m_client = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<QLabel*, 3> m_label1{};
    std::array<QCheckBox*, 6> m_aubChk{};
    QCheckBox* m_chkResume = nullptr;
    QLabel* m_cliqSurOk = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdAid = nullptr;
    QPushButton* m_cmdWordPad = nullptr;
    QPushButton* m_cmdCan = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdRapport = nullptr;
    QLabel* m_libExport = nullptr;
    // The charts as they were when the text was generated: the report is made of that text.
    FicheTheme m_themeTexte, m_secondTexte;
    QAction* m_menRapport = nullptr;
    RichTextBox* m_txtLib = nullptr;
};

} // namespace num
