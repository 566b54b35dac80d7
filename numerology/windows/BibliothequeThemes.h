#pragma once

#include "windows/LecteurBibliotheque.h"

#include <QFileSystemWatcher>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace plat {
class Dialogues;
}

namespace num {

class ModeleBibliotheque;
class TriBibliotheque;
struct EtatAppli;

// The chart library: every chart of the charts folder and of the folders the user adds, with its main
// numbers, sorted and filtered as the user types. The folders are read on a worker thread and followed
// as their files change. Modeless.
class BibliothequeThemes : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Titre = "Bibliothèque des thèmes";
    // The size the window had when last closed, in the user's data folder.
    static constexpr const char* FichierTaille = "BibliothequeFenetre.Dat";

    // ouvre: opens a chart file the way "Ouvrir" does (the main window's path).
    BibliothequeThemes(EtatAppli& etat, plat::Dialogues& dialogues,
                       std::function<void(const std::string&)> ouvre, QWidget* parent = nullptr);
    ~BibliothequeThemes() override;

    // Shown again if it is open, made afresh otherwise.
    static void Montre(QPointer<BibliothequeThemes>& fenetre, EtatAppli& etat, plat::Dialogues& dialogues,
                       std::function<void(const std::string&)> ouvre, QWidget* parent);

    // The folders listed: the charts folder, then the ones the user added.
    std::vector<std::string> dossiers() const;
    void ajouteDossier(const std::string& dossier);
    void retireDossier(const std::string& dossier);
    // True while a folder is being read.
    bool lectureEnCours() const { return m_enCours > 0; }

    ModeleBibliotheque& modele() const { return *m_modele; }
    TriBibliotheque& tri() const { return *m_tri; }
    QTableView* grille() const { return m_grille; }

    // What the rows of the view offer (index of the view).
    void ouvre(const QModelIndex& index);
    void ouvreDossier(const QModelIndex& index);
    // The natal page of the chart, in a window of its own; the current chart stays as it is.
    QWidget* montreNatal(const QModelIndex& index);
    // The menu of a row (or of the empty list with an invalid index), not yet shown.
    QMenu* menuContextuel(const QModelIndex& index);

    // How a folder is shown in the desktop's file manager (tests put their own).
    void setMontreDossier(std::function<bool(const std::string&)> montre) {
        m_montreDossier = std::move(montre);
    }

signals:
    // Every folder asked for has been read.
    void lectureTerminee();

private slots:
    void recoitLot(const num::LotBibliotheque& lot);

private:
    void construit();
    void demandeLecture(const QString& dossier);
    void relitPlusTard(const QString& dossier);
    void enregistreDossiers();
    void metAJourEtat();
    void choisitDossier();
    // The listed folder a path lies in (itself or one above it); "" when none.
    std::string racineDe(const std::string& chemin) const;
    void enregistreTaille();

protected:
    void closeEvent(QCloseEvent* event) override;

private:

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::function<void(const std::string&)> m_ouvre;
    std::function<bool(const std::string&)> m_montreDossier;
    std::string m_dossierThemes;
    std::vector<std::string> m_ajoutes;
    std::string m_fichierDossiers;
    std::string m_fichierTaille;
    QSize m_tailleLue;
    std::vector<std::string> m_sansTheme; // listed folders whose last reading found no chart

    ModeleBibliotheque* m_modele = nullptr;
    TriBibliotheque* m_tri = nullptr;
    QLineEdit* m_filtre = nullptr;
    QTableView* m_grille = nullptr;
    QLabel* m_etatLecture = nullptr;
    QLabel* m_erreurFiltre = nullptr;

    std::atomic<bool> m_arret{false};
    QThread m_fil;
    LecteurBibliotheque* m_lecteur = nullptr;
    int m_enCours = 0;

    QFileSystemWatcher m_surveillance;
    QSet<QString> m_fichiersSurveilles;
    QSet<QString> m_aRelire;
    QTimer m_relecture;
};

} // namespace num
