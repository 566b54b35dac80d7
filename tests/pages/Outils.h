#pragma once

#include "pages/SurfaceEnregistree.h"
#include "platform/Dialogues.h"

#include <QPrinter>
#include <string>
#include <vector>

namespace pagestest {

// Answers every question with OK and keeps the texts asked.
class DialoguesNotes : public plat::Dialogues {
public:
    std::vector<std::string> messages;
    int message(const std::string& texte, int, const std::string&) override {
        messages.push_back(texte);
        return plat::RepOk;
    }
    bool saisie(const std::string&, const std::string&, const std::string&, std::string&) override {
        return false;
    }
    bool ouvrirFichier(const plat::DemandeFichier&, std::string&) override { return false; }
    // The answer to the save dialog: the path, or cancel when empty.
    std::string fichier;
    std::vector<plat::DemandeFichier> demandes;
    bool enregistrerFichier(const plat::DemandeFichier& d, std::string& chemin) override {
        demandes.push_back(d);
        chemin = fichier;
        return !fichier.empty();
    }
    bool choisirDossier(const std::string&, const std::string&, std::string&) override { return false; }
    // The answer to the print dialog: cancelled, the printer as it came, or a PDF file.
    bool imprimanteAcceptee = false;
    std::string pdf;
    int impressions = 0;
    bool imprimante(const plat::DemandeImprimante& d, bool&) override {
        ++impressions;
        if (!imprimanteAcceptee) return false;
        if (d.imprimante && !pdf.empty()) {
            d.imprimante->setOutputFormat(QPrinter::PdfFormat);
            d.imprimante->setOutputFileName(QString::fromStdString(pdf));
        }
        return true;
    }
};

// The characters recorded on the text row at y, placed by cell (x0 + k lc): what a reader sees on that row.
std::string rangee(const num::SurfaceEnregistree& s, double y, double x0, double lc);

// The recorded text whose box holds the point, or nullptr.
const num::SurfaceEnregistree::Texte* texteEn(const num::SurfaceEnregistree& s, double x, double y);

// Width of a recorded text as the recording surface measures it.
double largeur(const num::SurfaceEnregistree::Texte& t);

// True when some text equals t.
bool contient(const num::SurfaceEnregistree& s, const std::string& t);

} // namespace pagestest
