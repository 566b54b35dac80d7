#pragma once

#include "pages/SurfaceImprimante.h"

#include <memory>
#include <string>

class QPrinter;

namespace plat {
class Dialogues;
}

namespace num {

// Where a printed page goes: the default printer, or, on a machine without any printer, a PDF file that
// the user names (the print system writes it).
class SortieImprimante {
public:
    SortieImprimante();
    ~SortieImprimante();

    // The sheet lies on its side (landscape); set before ouvre().
    bool Paysage = false;

    // True when the print system knows at least one printer.
    static bool existeImprimante();

    // Prepares the document. Without a printer (imprimanteDisponible false) the user is asked for a PDF
    // file; false when that question was cancelled, and nothing is to be drawn.
    bool ouvre(plat::Dialogues& dialogues, bool imprimanteDisponible = existeImprimante());

    // The surface of the document; valid after a successful ouvre().
    Surface& surface() { return *m_surface; }
    // The PDF file written instead of printing, "" on a real printer.
    const std::string& fichierPdf() const { return m_fichierPdf; }

private:
    std::unique_ptr<QPrinter> m_imprimante;
    std::unique_ptr<SurfaceImprimante> m_surface;
    std::string m_fichierPdf;
};

} // namespace num
