// Both bases read by our own RTF reader: every word of every section comes through, accents and
// typography decoded, with the styles the generator gives each kind of paragraph.
#include "Outils.h"

#include "Rendu.h"
#include "Sources.h"
#include "texts/LecteurRtf.h"
#include "texts/LecteurSections.h"
#include "texts/PageCode.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace textestest;

namespace {

// Paragraphe here is this file's own record, kept apart from genrtf's Paragraphe.
struct Paragraphe {
    std::string texte;
    num::FormatCaractere premier; // format of its first run
};

// Releve collects the reader's callbacks into paragraphs of UTF-8 text. Cells, table rows and
// images are ignored.
class Releve : public num::SortieRtf {
public:
    std::vector<Paragraphe> paragraphes;
    void texte(std::string_view utf8, const num::FormatCaractere& f) override {
        // The format is recorded when a paragraph receives its first run, so "premier" describes
        // where the paragraph starts.
        if (m_courant.texte.empty()) m_courant.premier = f;
        m_courant.texte += utf8;
    }
    void finParagraphe(const num::FormatParagraphe&) override {
        // The moved-from paragraph is reset before the next one starts.
        paragraphes.push_back(std::move(m_courant)), m_courant = {};
    }
    void finCellule() override {}
    void finLigneTableau(const num::FormatParagraphe&) override {}
    void image(const num::ImageRtf&, const num::FormatCaractere&) override {}
    void finDocument(const num::FormatParagraphe&) override {
        // Text with no final \par still counts as a paragraph, but an empty tail does not.
        if (!m_courant.texte.empty()) paragraphes.push_back(std::move(m_courant));
    }

private:
    Paragraphe m_courant;
};

// The words of a UTF-8 text: runs of ASCII letters and digits and of Latin letters; punctuation,
// blanks, dashes and line breaks separate them.
std::vector<std::string> mots(const std::string& utf8) {
    std::vector<std::string> liste;
    std::string mot;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte, and the lead's payload bits are masked
        // with 0x7F >> n. For "é", the bytes are C3 A9: n is 2, c is 0xC3 & 0x1F = 3, then (3 <<
        // 6) | 0x29 = 0xE9, which is a letter.
        const std::size_t n = u < 0x80 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? u : u & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Code points U+00C0 to U+1FFF count as letters, except × (0xD7) and ÷ (0xF7). U+00A0 and
        // the typographic punctuation above U+2000 separate words.
        const bool lettre = (c < 0x80 && std::isalnum(static_cast<int>(c))) ||
                            (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7);
        if (lettre) {
            mot += utf8.substr(i, n);
        } else if (!mot.empty()) {
            liste.push_back(mot);
            mot.clear();
        }
        i += n;
    }
    if (!mot.empty()) liste.push_back(mot);
    return liste;
}

// The file names are sorted because directory order is unspecified, so the section order stays
// stable.
std::vector<genrtf::FichierSource> sources() {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(NUM_SOURCE_DIR "/data/textes"))
        if (e.path().extension() == ".txt") noms.push_back(e.path().string());
    std::sort(noms.begin(), noms.end());
    std::vector<genrtf::FichierSource> f;
    for (const auto& n : noms)
        f.push_back({n, lireFichier(n)});
    return f;
}

// The helper rebuilds the generator's header with CR LF, so that a lone section read by the RTF
// reader has its fonts and colors.
std::string entete() {
    std::string e;
    for (const auto& l : genrtf::enteteRtf())
        e += l + "\r\n";
    return e;
}

Releve lire(const std::string& rtf) {
    Releve r;
    num::LitRtf(rtf, r);
    return r;
}

class ChaqueBaseLue : public testing::TestWithParam<bool> {};

// With the parameter true, the test uses the short base, Textes.Rtf. The expected text is the
// generator's plain rendering turned from cp1252 into UTF-8. Comparing words lets spacing and line
// breaks differ between the two sides.
TEST_P(ChaqueBaseLue, ChaqueSectionSeLitSansPerte) {
    const bool court = GetParam();
    const std::string base = court ? NUM_PROGRAM_DIR "Textes.Rtf" : NUM_PROGRAM_DIR "Numero.Rtf";
    num::LecteurSections lecteur;
    const auto sections = genrtf::lireSources(sources(), genrtf::Decoupage::Sections, court);
    // More than 400 sections guards against an empty or missing source folder passing the loop
    // vacuously.
    ASSERT_GT(sections.size(), 400u);
    for (const auto& s : sections) {
        std::string attendu;
        for (const auto& p : s.paragraphes)
            for (const auto& l : genrtf::paragrapheTexte(p))
                attendu += num::VersUtf8(l, 1252) + "\n";
        std::string lu;
        for (const auto& p : lire(entete() + lecteur.GetSection(base, s.cle, false, false) + "}").paragraphes)
            lu += p.texte + "\n";
        EXPECT_EQ(mots(lu), mots(attendu)) << s.cle;
        EXPECT_EQ(lu.find('\\'), std::string::npos) << s.cle;
        // "\xef\xbf\xbd" is U+FFFD, the replacement character.
        EXPECT_EQ(lu.find("\xef\xbf\xbd"), std::string::npos) << s.cle << " : caractère non décodé";
    }
}

// Here the parameter true is named "Courte", the reverse of the naming in DocumentTest.
INSTANTIATE_TEST_SUITE_P(Lecture, ChaqueBaseLue, testing::Bool(),
                         [](const auto& info) { return info.param ? "Courte" : "Complete"; });

TEST(LectureRtf, LesGenresDeParagrapheGardentLeurStyle) {
    const std::string base = NUM_PROGRAM_DIR "Numero.Rtf";
    // INTRO comes with its own header, so only the closing brace is added. The title is its last
    // paragraph, bold at 32 half-points, which is 16 points.
    const auto titre = lire(num::GetSection(base, "INTRO", true, false) + "}").paragraphes;
    ASSERT_FALSE(titre.empty());
    EXPECT_EQ(titre.back().texte, "Interprétation numérologique");
    EXPECT_TRUE(titre.back().premier.gras);
    EXPECT_EQ(titre.back().premier.demiPoints, 32);

    const auto natal = lire(entete() + num::GetSection(base, "NATAL", false, false) + "}").paragraphes;
    ASSERT_FALSE(natal.empty());
    EXPECT_TRUE(natal.back().premier.italique) << "l'exemple est en italique";
    EXPECT_TRUE(natal.back().premier.couleur.definie) << "et en couleur";
    EXPECT_NE(natal.back().texte.find("ressources\xc2\xa0:"), std::string::npos) << "espace insécable";
    // "\xe2\x80\xa8" is U+2028, which the reader gives for a forced line break in the second
    // paragraph.
    EXPECT_NE(natal[1].texte.find("\xe2\x80\xa8"), std::string::npos) << "saut de ligne forcé";

    const auto vie = lire(entete() + num::GetSection(base, "NB VIE 07", false, false) + "}").paragraphes;
    ASSERT_FALSE(vie.empty());
    EXPECT_TRUE(vie.front().premier.gras);
    EXPECT_EQ(vie.front().premier.police, "Times New Roman");
}

} // namespace
