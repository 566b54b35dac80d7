#pragma once

#include "pages/SurfaceImprimante.h"
#include "platform/Impression.h"

#include <memory>
#include <string>

class QPrinter;

namespace plat {
class Dialogues;
}

namespace num {

// Where a printed page goes: what the user chooses in the print dialog, the default printer preselected;
// on a machine without any printer, the dialog's PDF file.
class SortieImprimante {
public:
    SortieImprimante();
    ~SortieImprimante();

    // True when the print system knows at least one printer.
    static bool existeImprimante();

    // Shows the print dialog and prepares the document; false when the user cancelled or the chosen
    // file cannot be written (then said), and nothing is to be drawn.
    bool ouvre(plat::Dialogues& dialogues);
    // Once the document is ended: says why the chosen file could not be written, if it could not.
    // False then.
    bool signaleErreur(plat::Dialogues& dialogues) const;

    // Landscape pages; set before ouvre().
    void setPaysage(bool paysage) { m_paysage = paysage; }

    // The name the print job carries (the spooler's and the PDF's title); before ouvre().
    void setTitre(std::string titre) { m_titre = std::move(titre); }

    // The surface of the document; valid after a successful ouvre().
    Surface& surface() { return *m_surface; }
    // The PDF file written instead of printing, "" on a real printer.
    const std::string& fichierPdf() const { return m_fichierPdf; }

private:
    std::unique_ptr<QPrinter> m_imprimante;
    plat::FichierImpression m_fichier;
    std::unique_ptr<SurfaceImprimante> m_surface;
    std::string m_fichierPdf;
    bool m_paysage = false;
    std::string m_titre = "Numérologie";
};

} // namespace num
