#pragma once

#include "pages/SurfaceFichier.h"

#include <QPdfWriter>
#include <string>

namespace num {

// The printed page as a PDF document: A4 at 1200 dpi, portrait unless asked otherwise, no device margin (the page keeps its own
// margins). Written whole to chemin by EndDoc, or kept in memory when chemin is empty.
class SurfacePdf : public SurfaceFichier {
public:
    explicit SurfacePdf(const std::string& chemin = {}, bool paysage = false);
    // The painter ends while its device is still there.
    ~SurfacePdf() override { ferme(); }

    bool EstImprimante() const override { return true; }
    // The document's title, as a PDF reader shows it; before the first drawing.
    void setTitre(const std::string& titre) { m_writer.setTitle(QString::fromStdString(titre)); }

private:
    QPdfWriter m_writer;
};

} // namespace num
