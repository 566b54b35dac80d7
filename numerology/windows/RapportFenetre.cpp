/*
 * Runs the client report command. It asks for a save path, picks PDF or ODT from the extension,
 * writes the report with the practitioner's details, then shows warnings, failure or missing
 * sections in message boxes.
 */
#include "windows/RapportFenetre.h"

#include "files/EtatAppli.h"
#include "files/NomDeFichier.h"
#include "platform/Dialogues.h"
#include "texts/Interpret.h"
#include "texts/Praticien.h"
#include "texts/RapportClient.h"

#include <QApplication>
#include <QFileInfo>
#include <vector>

namespace num {

std::string DemandeRapportClient(const EtatAppli& etat, plat::Dialogues& dialogues, const Interpret& moteur,
                                 LecteurSections& lecteur) {
    FicheTheme copie = etat.ThemeCourant;
    plat::DemandeFichier demande;
    demande.titre = "Rapport client";
    demande.filtre = "Document PDF (*.pdf)|*.pdf|Document OpenDocument (*.odt)|*.odt";
    demande.indexFiltre = 1;
    demande.drapeaux = 0x2; // the dialog asks before replacing a file
    // With no chart folder, the default writable folder is offered.
    demande.dossier = etat.DossierTheme.empty() ? DossierEcriture(etat) : etat.DossierTheme;
    demande.fichier = NomDeFichier(copie, 1, ".pdf");
    std::string chemin;
    // A cancelled dialog or an empty path ends here, before the cursor changes or anything is
    // written.
    if (!dialogues.enregistrerFichier(demande, chemin) || chemin.empty()) return {};
    const QString suffixe = QFileInfo(QString::fromStdString(chemin)).suffix().toLower();
    const bool odt = suffixe == QLatin1String("odt");
    // Any other extension, or none, gets ".pdf" appended: "client.txt" is written as PDF to
    // "client.txt.pdf".
    if (!odt && suffixe != QLatin1String("pdf")) chemin += ".pdf";

    // The wait cursor covers reading the practitioner file and writing the report, and is restored
    // before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RapportClient rapport(etat, lecteur);
    rapport.setSections(moteur);
    std::vector<std::string> avertissements;
    const std::string cheminPraticien = Praticien::Chemin();
    // Problems reading the practitioner file are collected in avertissements; they do not stop the
    // report.
    const Praticien praticien = Praticien::Lit(cheminPraticien, avertissements);
    rapport.setPraticien(praticien, praticien.ImageLogo(cheminPraticien));
    const bool ecrit = odt ? rapport.EcritOdt(chemin) : rapport.EcritPdf(chemin);
    QApplication::restoreOverrideCursor();
    // A practitioner's file cut or ignored is said: the cover may lack what the practitioner wrote.
    if (!avertissements.empty()) {
        std::string texte;
        for (const std::string& a : avertissements)
            texte += (texte.empty() ? "" : "\n") + a;
        dialogues.message(texte, plat::BtnOk | plat::IconeExclamation, "");
    }
    if (!ecrit) {
        dialogues.message("Impossible d'écrire le fichier " + chemin, plat::BtnOk | plat::IconeExclamation,
                          "");
        return {};
    }
    // A truncated base gives a shorter report: the user learns it here, not from the client.
    if (const std::string manquantes = Interpret::TexteSectionsManquantes(moteur.SectionsManquantes());
        !manquantes.empty())
        dialogues.message("Rapport écrit : " + chemin + "\n" + manquantes, plat::BtnOk | plat::IconeExclamation,
                          "");
    // Reached only after a successful write, even when a missing-sections message was shown.
    return chemin;
}

} // namespace num
