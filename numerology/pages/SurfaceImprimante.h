#pragma once

#include "pages/SurfacePeintre.h"

class QPrinter;

namespace num {

// A print document on a printer set up by the caller (default printer, or a PDF file through the print
// system). One page per document; EndDoc sends it, KillDoc throws it away.
class SurfaceImprimante : public SurfacePeintre {
public:
    explicit SurfaceImprimante(QPrinter& imprimante);

    void KillDoc() override;
    bool EstImprimante() const override { return true; }

private:
    QPrinter& m_imprimante;
};

} // namespace num
