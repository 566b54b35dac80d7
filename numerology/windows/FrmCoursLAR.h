#pragma once

#include "texts/LecteurSections.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPrinter;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace plat {
class Dialogues;
}

namespace num {

class FrmShape;
class RichTextBox;
struct EtatAppli;

// The course window: the presentation, the lessons, their fiches with a picture, the exercises and
// their corrections, one tab each, cut out of the course files of the program folder. Modeless; it
// comes back on the lesson last shown.
class FrmCoursLAR : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* Titre = "Cours Numérologie LA Rolavin ";

    // `banniere`: the wait banner shown while the lesson titles are cached (none when null).
    FrmCoursLAR(EtatAppli& etat, plat::Dialogues& dialogues, FrmShape* banniere = nullptr,
                QWidget* parent = nullptr);
    ~FrmCoursLAR() override;

    // Opens the course, or brings back the one already open (out of the minimized state).
    static FrmCoursLAR* Montre(QPointer<FrmCoursLAR>& ouverte, EtatAppli& etat, plat::Dialogues& dialogues,
                               FrmShape* banniere, QWidget* parent);

    void ReSize();
    // Finds the picture of a fiche ("FICHE 20") and keeps its path; always returns "".
    std::string SetOldPicture(const std::string& nomFiche);
    void LayoutTab(int t);

    // Selects tab t (1 to 5), as a click on it does.
    void TabCours_Click(int t);
    // The lesson change (scroll bar, lessons menu, fiche option, tab click).
    void HScrLecon_Change();
    void MenLec_Click(int i);
    void ChkFiche_Click(int i);
    void MenFic_Click(int i);
    void MenEdi_Click(int i);
    void MenCry_Click();

    // The position of the last underlined character reached from the caret by steps of `pas` (+1 or
    // -1), -1 when none.
    int FindUnderlineEnd(int t, int pas);
    // Shows the definition of the underlined word under the caret of tab t's text box as its tool tip.
    void ShowWordDefinition(int t);

    // For tests and the bench.
    RichTextBox* TxtCours(int t) const { return m_txtCours.at(t - 1); }
    QGroupBox* CadCours(int t) const { return m_cadCours.at(t - 1); }
    QLabel* PicFiches() const { return m_picFiches; }
    QScrollBar* HScrLecon() const { return m_hScrLecon; }
    QAction* action(const QString& nom) const;
    int OngletCourant() const { return m_ongletCourant; }
    int FicheMontree() const { return m_ficheMontree; }
    const std::string& ImageFiche() const { return m_imageFiche; }
    bool ImpressionAnnulee() const { return m_impressionAnnulee; }
    // How many times a section or file was loaded into a tab.
    int Chargements() const { return m_chargements; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void creeControles();
    void creeMenus();
    void Form_Load();
    void chargeTitres();
    void chargeOnglet(int t, const std::string& fichier, const std::string& cle);
    void chargeTexte(RichTextBox* boite, const std::string& fichier, const std::string& cle);
    void chargeImage();
    void peintImage();
    void rechercher();
    void imprime();
    std::string chemin(const std::string& fichier) const;
    std::filesystem::path fichierTemp() const;
    // Also when the window goes with the main window, which closes no child.
    void effaceTemp() const;
    int ongletChoisi() const;

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    QPointer<FrmShape> m_banniere;
    LecteurSections m_lecteur;

    QTabWidget* m_tabCours = nullptr;
    std::array<QGroupBox*, 5> m_cadCours{};
    std::array<RichTextBox*, 5> m_txtCours{};
    std::array<std::string, 5> m_tag; // the lesson each tab shows, two digits
    QGroupBox* m_cadNumFiche = nullptr;
    std::array<QRadioButton*, 3> m_chkFiche{};
    QLabel* m_picFiches = nullptr;
    QGroupBox* m_cadLecon = nullptr;
    QScrollBar* m_hScrLecon = nullptr;
    QLabel* m_libNumLecon = nullptr;
    QLabel* m_libLecon = nullptr;
    QMenu* m_menL = nullptr;
    QAction* m_menCry = nullptr;
    std::array<QAction*, 17> m_menLec{};

    bool m_occupe = false;
    bool m_charge = false;
    int m_ongletCourant = 0;
    int m_ficheMontree = 1;
    std::string m_imageFiche;
    QImage m_image; // the fiche picture as read, painted again at each new size
    QString m_recherche;
    int m_positionRecherche = -1;
    bool m_impressionAnnulee = false;
    int m_chargements = 0;
};

} // namespace num
