#pragma once

// What the fuzz programs share: a private scratch folder, and a check that stops the run with the input
// kept when a property of the reader fails (libFuzzer reports it as a crash).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// A folder of this process, made once, emptied by nobody: each input overwrites the same few files.
inline const std::string& Dossier() {
    static const std::string dossier = [] {
        const char* t = std::getenv("TMPDIR");
        std::string modele = std::string(t && *t ? t : "/tmp") + "/num-fuzz-XXXXXX";
        if (!::mkdtemp(modele.data())) std::abort();
        return modele + "/";
    }();
    return dossier;
}

inline void Ecrit(const std::string& chemin, std::string_view octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

inline void Exige(bool condition, const char* quoi) {
    if (!condition) {
        std::fprintf(stderr, "propriété non tenue : %s\n", quoi);
        std::abort();
    }
}

} // namespace fuzz
