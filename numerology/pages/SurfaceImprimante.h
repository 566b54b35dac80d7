#pragma once

#include "pages/SurfacePeintre.h"

#include <string>

class QPrinter;

namespace plat {
class FichierImpression;
}

namespace num {

// A print document on a printer set up by the caller (default printer, or a PDF file through the print
// system). One page per document; EndDoc sends it, KillDoc throws it away. With a file, EndDoc puts the
// finished document in place and KillDoc leaves the old file untouched.
class SurfaceImprimante : public SurfacePeintre {
public:
    explicit SurfaceImprimante(QPrinter& imprimante, plat::FichierImpression* fichier = nullptr);

    void EndDoc() override;
    void KillDoc() override;
    bool EstImprimante() const override { return true; }
    bool Echec() const override { return SurfacePeintre::Echec() || !m_erreur.empty(); }

    // Why the chosen file could not be written (French, the whole sentence), empty while all is well.
    const std::string& erreur() const { return m_erreur; }

private:
    QPrinter& m_imprimante;
    plat::FichierImpression* m_fichier;
    std::string m_erreur;
};

} // namespace num
