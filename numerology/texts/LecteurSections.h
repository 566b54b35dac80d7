#pragma once

// Sectioned text files: rich-text (or plain) files cut into sections by marker lines ("_KEY").
// Qt-free so that it can be fuzzed. Texts and keys are bytes in the file's code page (cp1252);
// file names are file-system paths.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace num {

// Removes RTF control words in place: from each "\" up to and including the next blank, or to the end.
void StripRtfWords(std::string& texte);

// Reads sections out of sectioned text files. Keeps an index of each file's marker lines so that
// repeated calls do not rescan the file; an index is rebuilt when its file changes on disk.
class LecteurSections {
public:
    LecteurSections();
    ~LecteurSections();
    LecteurSections(const LecteurSections&) = delete;
    LecteurSections& operator=(const LecteurSections&) = delete;

    // The section of `fichier` named by `cle`, ready to be written into an RTF file; "" when the
    // file is missing. The key may carry "<CR>" marks and "|search|replacement" pairs.
    std::string GetSection(const std::string& fichier, const std::string& cle, bool avecEntete, bool avecFin);
    // The same; `trouve` tells whether a marker matched the key.
    std::string GetSection(const std::string& fichier, const std::string& cle, bool avecEntete, bool avecFin,
                           bool& trouve);

    // The same search in a file's content held in memory, read as a ".Ryy" file when `brouille`.
    static std::string SectionDuTexte(std::string contenu, bool brouille, const std::string& cle,
                                      bool avecEntete, bool avecFin, bool& trouve);

    // The file GetSection would read for `fichier` (the plain file or its ".Ryy" variant), and
    // whether it is read as scrambled; an empty path when there is none.
    std::filesystem::path FichierLu(const std::string& fichier, bool* brouille = nullptr);

    // Why `fichier`, found as GetSection finds it, cannot serve as a text base, in French; "" when it can:
    // a regular file that can be read and opens with an RTF header.
    std::string RaisonIllisible(const std::string& fichier);

    // Forgets every index (they are rebuilt on demand).
    void Vide();

    struct Index;

    struct Dossier;

private:
    static std::string extraitSection(Index& ix, bool brouille, const std::string& cle, bool avecEntete,
                                      bool avecFin, bool& trouve);
    Index* indexDe(const std::filesystem::path& chemin);
    std::filesystem::path resous(const std::filesystem::path& chemin);

    std::map<std::string, std::unique_ptr<Index>> m_index;
    // Listings of the folders where a name had to be looked up without regard to case.
    std::map<std::string, std::unique_ptr<Dossier>> m_dossiers;
};

// One-off read without keeping an index.
std::string GetSection(const std::string& fichier, const std::string& cle, bool avecEntete, bool avecFin);

// A path that exists, matching `chemin` exactly or, failing that, with its last component compared
// without regard to ASCII case (text bases are named with mixed case); empty when none.
std::filesystem::path ResoutNomFichier(const std::filesystem::path& chemin);

} // namespace num
