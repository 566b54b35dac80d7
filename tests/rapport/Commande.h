#pragma once

#include <cstdio>
#include <string>

namespace rapporttest {

// What a shell command prints (poppler's tools, LibreOffice), empty when it cannot be run.
inline std::string sortie(const std::string& commande) {
    std::string r;
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return r;
    char tampon[4096];
    while (std::size_t n = fread(tampon, 1, sizeof tampon, f))
        r.append(tampon, n);
    pclose(f);
    return r;
}

inline std::string pdftotext(const std::string& pdf) {
    return sortie("pdftotext '" + pdf + "' -");
}

} // namespace rapporttest
