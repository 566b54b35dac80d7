#pragma once

#include "pages/SurfacePeintre.h"

#include <QPdfWriter>
#include <string>

namespace num {

// The printed page written straight to a PDF file: A4 at 1200 dpi, portrait unless asked otherwise, no
// device margin (the page keeps its own margins).
class SurfacePdf : public SurfacePeintre {
public:
    explicit SurfacePdf(const std::string& chemin, bool paysage = false);

    void KillDoc() override;
    bool EstImprimante() const override { return true; }

private:
    std::string m_chemin;
    QPdfWriter m_writer;
};

} // namespace num
