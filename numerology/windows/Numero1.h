#pragma once

#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "pages/Reperes.h"
#include "windows/InfoBulles.h"
#include "windows/ReglesMenu.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QAction;
class QTimer;

namespace plat {
class Dialogues;
class Registre;
} // namespace plat

namespace num {

class AboutBox;
class BibliothequeThemes;
class FenetresAttente;
class Interpretation;
class FrmCoursLAR;
class FrmNoms;
class Page;
class Surface;
class ZonePic;

// The main window: the menu bar, the picture area every study is drawn on, the start-up and the end
// of the program. Each menu command is its own method, named after its menu item.
class Numero1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* Titre = "NUMEROLOGIE Luc-Armand ROLAVIN";

    Numero1(EtatAppli& etat, plat::Dialogues& dialogues, plat::Registre& registre, QWidget* parent = nullptr);
    ~Numero1() override;

    // Start-up once the single-instance test has passed: command line, folders, settings, the window
    // shown maximized; then, from the event loop once the window is up, its opening picture, the file
    // type, the chart of the command line or the last charts. arguments: the program's arguments,
    // without the program itself.
    void Form_Load(const std::vector<std::string>& arguments);
    // True once every step of the start-up has run.
    bool demarrageTermine() const { return m_demarrageTermine; }

    void AfficheEtude();
    void OuvreTheme(int16_t& ok);
    // Opens a chart file as "Ouvrir" does once its dialog has given the path.
    void OuvreFichier(const std::string& chemin);
    // A chart handed over by a second copy of the program: opened as "Ouvrir" opens it, once the start-up
    // and any dialog under way are over. Kept waiting while the user keeps an unsaved chart instead.
    void ouvreThemeTransmis(const std::string& chemin);
    // A second copy started without a chart: this window comes to the front.
    void montreAuPremierPlan();
    // Saves an unsaved chart and the settings; true when the program may end.
    bool QuitteApplication();
    // The session ends (a signal, a logout): the settings and the copy of the current chart are written
    // without any question, and closing the windows asks nothing more.
    void finDeSession();
    // The settings and the copy of the current chart, written without any question.
    void sauveSansQuestion();
    // Before another chart takes the place of the current one: when the current one is unsaved, asks
    // whether to save it. False when the user keeps it (Annuler, or a save that did not go through).
    bool RemplacementAccepte();
    void CocheTypeCalcul(int16_t genre);
    // Mouse over the picture area, in twips.
    void Pic_MouseMove(float x, float y);
    void ImageOuverture();

    ZonePic* Pic() const { return m_pic; }
    // A menu item or menu by its name (menNouveau, MenFichier...).
    QAction* action(const QString& nom) const;
    const InfoBulles& infoBulles() const { return m_bulles; }
    // The cancel window, the wait banner and the printing notice of long operations.
    FenetresAttente& fenetresAttente() const { return *m_attente; }
    // The interpretation window, while it exists.
    Interpretation* interpretation() const;
    // The chart library window, while it exists.
    BibliothequeThemes* bibliotheque() const;
    // The name workbench, while it exists.
    FrmNoms* noms() const;
    // Where the numbers of the page on screen stand (RepereX/RepereY): the pages drawn on screen fill it.
    Reperes& reperes() { return m_reperes; }

    // The source of the opening picture's chance, values in [0, 1).
    void setAleatoire(std::function<double()> aleatoire) { m_aleatoire = std::move(aleatoire); }

public slots:
    void menNouveau_Click();
    void menOuvrir_Click();
    void MenBibliotheque_Click();
    void MenEnregistrer_Click();
    void MenEnrSous_Click();
    void menImprimer_Click();
    void MenQuitter_Click();
    void menCours_Click();
    void MenInterpret1_Click();
    void MenNat1_Click();
    void MenMois_Click();
    void MenMoisSuiv_Click();
    void MenMoisPrec_Click();
    void MenPrev1_Click();
    void MenAnSuiv_Click();
    void MenAnPrec_Click();
    void MenLet_Click();
    void menAnnAnn_Click();
    void MenCompar1_Click();
    void MenNoms_Click();
    void MenVie_Click();
    void MenViePeriode_Click();
    void MenSimplifie_Click();
    void MenComplet_Click();
    void MenBackup_Click();
    void MenRestore_Click();
    void menAPropos_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void suiteDemarrage(const std::vector<std::string>& arguments, const std::string& courant);
    void ouvreThemesEnAttente();
    void lanceSuiteDemarrage();
    void creeMenus();
    void appliqueCoches();
    // Saving and printing, once a study is shown.
    void activeEtude();
    void Pic_Resize();
    // "A chart is needed": false, after telling the user, when the current chart has no name.
    bool ThemeRequis();

    // Study pages, drawn on the picture area when Sortie is 1 and on the printer when it is 2.
    void EtudeNaissance();
    void EtudeAnnee();
    void EtudeLettres(int16_t parAnnee);
    void EtudeUnion();
    void EtudeMois();
    void EtudeVie();

    // A page procedure drawn on the picture area, or sent to the printer (a PDF file without any
    // printer) with the printing notice and the cancel window.
    void dessinePage(void (*procedure)(Page&));
    // second: the page draws only when the second chart has a name (union page); paysage: on a sheet
    // lying on its side.
    void imprimePage(void (*procedure)(Page&), bool second = false, bool paysage = false);

    // Windows and chart files. Each sets Annule or ok as its caller expects.
    void DossiersSysteme();
    SourcesSysteme sourcesSysteme() const;
    void ParamPerso(int16_t ecrit);
    void ChoisitTheme(int16_t& ok);
    void ChargeTheme();
    void EnregistreTheme(FicheTheme& theme, int16_t sous, int16_t& ok);
    void LitDerniersThemes(bool themeOuvert);
    // A chart named by its path (the library, a second copy): checked, then, once the current chart may
    // be replaced, opened as "Ouvrir" opens it. False when it was not opened for the current chart's sake.
    bool OuvreChemin(const std::string& chemin);
    // After a save: a handed-over chart set aside for the saved one is offered again.
    void proposeThemeDiffere();
    void MontreSaisie();
    void MontrePlage();
    void MontreCopie();
    void MontreAPropos();
    void MontreCours();
    void MontreInterpretation();
    void MontreNoms();
    void CreeThemeVariante(const FicheTheme& variante);

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    plat::Registre& m_registre;
    ZonePic* m_pic = nullptr;
    Reperes m_reperes;
    InfoBulles m_bulles;
    ReglesMenu::Coches m_coches;
    std::mt19937 m_generateur;
    std::function<double()> m_aleatoire;
    bool m_fin = false;
    bool m_redessinPrevu = false;
    bool m_demarrageEnCours = false;
    bool m_demarrageTermine = false;
    std::function<void()> m_suiteDemarrage;
    std::vector<std::string> m_themesTransmis;
    // A handed-over chart the user set aside to keep an unsaved one: offered again once that one is saved.
    std::string m_themeDiffere;
    QTimer* m_attenteTransmis = nullptr;
    QPointer<AboutBox> m_aPropos;
    QPointer<Interpretation> m_interpretation;
    QPointer<BibliothequeThemes> m_bibliotheque;
    QPointer<FrmCoursLAR> m_cours;
    QPointer<FrmNoms> m_noms;
    std::unique_ptr<FenetresAttente> m_attente;
    Surface* m_impression = nullptr; // the print document under way
};

} // namespace num
