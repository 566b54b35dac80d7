#include "texts/LecteurRtf.h"

#include "texts/PageCode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace num {

namespace {

// Deeper groups are still counted, but share the state of the deepest kept one.
constexpr std::size_t MaxProfondeur = 512;
// Longest picture kept; larger ones are skipped.
constexpr std::size_t MaxImage = 64u << 20;

// Where the bytes of the current group go: body text, nowhere, the font table, the color table or
// a picture's hex data.
enum class Destination { Texte, Ignoree, Polices, Couleurs, Image };

// One font table entry, stored under its \f number.
struct Police {
    std::string nom;
    FamillePolice famille = FamillePolice::Inconnue;
    int pageCode = 0; // 0: the document's
};

// Character format as indexes into the tables, cheap to compare while text is gathered.
struct FormatBrut {
    int police = -1; // -1: the default font
    // Size in half-points as \fs gives it; 24 (12 points) is also what \fs without a parameter
    // restores.
    int demiPoints = 24;
    bool gras = false, italique = false, souligne = false, barre = false;
    // 1 for superscript, -1 for subscript, 0 for normal.
    int position = 0;
    // Indexes into the color table; surlignage and fond only count when above 0.
    int couleur = 0, surlignage = 0, fond = 0;
    // Lets prepareRun tell whether new text can join the open run or must start another.
    bool operator==(const FormatBrut&) const = default;
};

// Per-group state: copied when a group opens and dropped when it closes, which undoes whatever the
// group changed.
struct Etat {
    Destination dest = Destination::Texte;
    FormatBrut car;
    FormatParagraphe par;
    int uc = 1;
    // Set by \v; hidden text is dropped before it reaches a run.
    bool cache = false;
};

bool estLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool estChiffre(char c) {
    return c >= '0' && c <= '9';
}
// Returns -1 for any non-hex character; both \'hh and picture data rely on that to skip bad input.
int valeurHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destinations skipped even without "\*": they hold no body text.
const std::unordered_set<std::string_view>& destinationsIgnorees() {
    // Built once on first use; the views point at literals, so they stay valid.
    static const std::unordered_set<std::string_view> d = {"stylesheet",
                                                           "info",
                                                           "header",
                                                           "headerl",
                                                           "headerr",
                                                           "headerf",
                                                           "footer",
                                                           "footerl",
                                                           "footerr",
                                                           "footerf",
                                                           "footnote",
                                                           "annotation",
                                                           "atnid",
                                                           "atnauthor",
                                                           "pgdsctbl",
                                                           "listtable",
                                                           "listoverridetable",
                                                           "revtbl",
                                                           "rsidtbl",
                                                           "fldinst",
                                                           "objdata",
                                                           "objclass",
                                                           "xe",
                                                           "tc",
                                                           "private",
                                                           "template",
                                                           "themedata",
                                                           "colorschememapping",
                                                           "datastore",
                                                           "latentstyles",
                                                           "generator",
                                                           "userprops",
                                                           "docvar",
                                                           "nonshppict",
                                                           "shpinst",
                                                           "sp",
                                                           "sn",
                                                           "sv",
                                                           "bkmkstart",
                                                           "bkmkend",
                                                           "pn",
                                                           "pntxta",
                                                           "pntxtb",
                                                           "ftnsep",
                                                           "ftnsepc",
                                                           "ftncn",
                                                           "aftnsep",
                                                           "aftnsepc",
                                                           "aftncn",
                                                           "filetbl",
                                                           "fchars",
                                                           "lchars",
                                                           "xmlnstbl",
                                                           "mmathPr",
                                                           "nonesttables",
                                                           "title",
                                                           "subject",
                                                           "author",
                                                           "operator",
                                                           "keywords",
                                                           "comment",
                                                           "doccomm",
                                                           "company",
                                                           "creatim",
                                                           "revtim",
                                                           "printim",
                                                           "buptim",
                                                           "field_dummy",
                                                           "wgrffmtfilter",
                                                           "pgptbl",
                                                           "protusertbl",
                                                           "mhtmltag",
                                                           "htmltag",
                                                           "picprop",
                                                           "blipuid",
                                                           "listpicture",
                                                           "fontemb",
                                                           "fontfile",
                                                           "panose",
                                                           "falt",
                                                           "background",
                                                           "shpgrp",
                                                           "shp",
                                                           "do"};
    return d;
}

class Lecteur {
public:
    // The first state lies outside every group: the '{' of "{\rtf" pushes the document's group, so
    // closing it brings the stack back to one entry and ends the reading.
    Lecteur(std::string_view rtf, SortieRtf& sortie) : m_rtf(rtf), m_sortie(sortie) { m_pile.emplace_back(); }

    void lis();

private:
    Etat& etat() { return m_pile.back(); }

    void ouvreGroupe();
    void fermeGroupe();
    void motDeControle(std::string_view mot, bool aParam, int param);
    void symbole(char c);
    void octetTexte(unsigned char c);
    void ajouteUnicode(char32_t c);
    void prepareRun();
    void videOctets();
    void emetRun();
    FormatCaractere resous(const FormatBrut& f) const;
    CouleurRtf couleur(int i) const;
    void finImage();
    void valideCouleur();
    void validePolice();
    bool sauteUnCaractere();
    int pageCourante() const;

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    SortieRtf& m_sortie;
    std::vector<Etat> m_pile;
    std::size_t m_surplus = 0; // groups opened beyond MaxProfondeur
    bool m_fini = false;
    // Set by \* and consumed by the very next control word.
    bool m_etoile = false;
    int m_aSauter = 0; // characters still to skip after \u
    char32_t m_hautSurrogat = 0;

    // Document code page, changed by \ansicpg, \mac, \pc and \pca; used for bytes whose font names
    // no code page.
    int m_pageDoc = 1252;
    int m_deff = -1;
    std::map<int, Police> m_polices;
    // Number given by the last \f inside the font table, under which the entry being read is
    // stored.
    int m_policeLue = 0;
    std::string m_nomPolice;
    Police m_policeEnCours;
    bool m_policeOuverte = false;
    std::vector<CouleurRtf> m_couleurs;
    CouleurRtf m_couleurLue;

    // Text gathered for the next run.
    FormatBrut m_formatRun;
    // Whether m_run belongs to m_formatRun; false after each emission.
    bool m_runOuvert = false;
    std::string m_run;
    // Raw bytes not yet converted, all in code page m_pageOctets.
    std::string m_octets;
    int m_pageOctets = 1252;

    // Set by \page so that the next paragraph end carries a page break before.
    bool m_sautPage = false;
    FormatParagraphe m_parFinal;
    bool m_parFinalConnu = false;

    // Picture being read.
    ImageRtf m_image;
    bool m_imageConnue = false;
    // First hex digit of a picture byte still waiting for its second; -1 when none is pending.
    int m_quartet = -1;
    int m_picwGoal = 0, m_pichGoal = 0, m_scaleX = 100, m_scaleY = 100;
    // Stack size when \pict was read; only bytes at exactly this depth are picture data.
    std::size_t m_profondeurImage = 0;
};

// Tokenises the input into braces, control words, control symbols and text bytes, until the input
// ends or the document's group closes.
void Lecteur::lis() {
    const std::size_t n = m_rtf.size();
    while (m_pos < n && !m_fini) {
        const char c = m_rtf[m_pos];
        if (c == '{') {
            ++m_pos;
            ouvreGroupe();
        } else if (c == '}') {
            ++m_pos;
            fermeGroupe();
        } else if (c == '\\') {
            ++m_pos;
            if (m_pos >= n) break;
            const char d = m_rtf[m_pos];
            if (estLettre(d)) {
                const std::size_t debut = m_pos;
                while (m_pos < n && estLettre(m_rtf[m_pos]))
                    ++m_pos;
                // The name is cut to 32 letters, but every letter is consumed.
                std::string_view mot = m_rtf.substr(debut, std::min<std::size_t>(m_pos - debut, 32));
                bool aParam = false;
                long long valeur = 0;
                bool negatif = false;
                // A minus sign counts only when a digit follows it; "\li-" keeps '-' as text.
                if (m_pos + 1 < n && m_rtf[m_pos] == '-' && estChiffre(m_rtf[m_pos + 1])) {
                    negatif = true;
                    ++m_pos;
                }
                while (m_pos < n && estChiffre(m_rtf[m_pos])) {
                    aParam = true;
                    // Digits beyond INT_MAX are still consumed but no longer added, so
                    // "\fs99999999999" yields INT_MAX and never overflows.
                    if (valeur < INT_MAX) valeur = valeur * 10 + (m_rtf[m_pos] - '0');
                    ++m_pos;
                }
                valeur = std::min<long long>(valeur, INT_MAX);
                // A single space after a control word is its delimiter, not text.
                if (m_pos < n && m_rtf[m_pos] == ' ') ++m_pos;
                motDeControle(mot, aParam, static_cast<int>(negatif ? -valeur : valeur));
            } else {
                ++m_pos;
                symbole(d);
            }
        } else {
            ++m_pos;
            // Raw line breaks are not text in RTF; only a backslash followed by one means \par.
            if (c == '\r' || c == '\n') continue;
            octetTexte(static_cast<unsigned char>(c));
        }
    }
    // Flushes what is pending and ends the document with the last closed document group's
    // paragraph format, or the current one if the input ended before that group closed.
    emetRun();
    FormatParagraphe f = m_parFinalConnu ? m_parFinal : etat().par;
    f.sautDePageAvant = f.sautDePageAvant || m_sautPage;
    m_sortie.finDocument(f);
}

void Lecteur::ouvreGroupe() {
    m_aSauter = 0;
    // Past MaxProfondeur no state is pushed; m_surplus only counts those braces so that their
    // closing braces pop nothing.
    if (m_pile.size() >= MaxProfondeur) {
        ++m_surplus;
        return;
    }
    m_pile.push_back(m_pile.back());
}

void Lecteur::fermeGroupe() {
    m_aSauter = 0;
    // A \* never carries over a brace.
    m_etoile = false;
    if (m_surplus > 0) {
        --m_surplus;
        return;
    }
    if (m_pile.size() <= 1) return; // a brace too many: ignored
    const Etat sortant = m_pile.back();
    // Closing the font table, or one entry's group in it, commits an entry whose ';' was missing.
    if (sortant.dest == Destination::Polices) validePolice();
    // A picture ends only when its own \pict group closes, not an inner one.
    if (sortant.dest == Destination::Image && m_pile.size() == m_profondeurImage) finImage();
    m_pile.pop_back();
    if (m_pile.size() == 1) {
        // The document's group is closed: what follows it is not part of the document.
        m_parFinal = sortant.par;
        m_parFinalConnu = true;
        m_fini = true;
    }
}

// Bytes are read in the current font's code page (the \deff font when none is set), else in the
// document's.
int Lecteur::pageCourante() const {
    const FormatBrut& f = m_pile.back().car;
    const int idx = f.police >= 0 ? f.police : m_deff;
    if (auto it = m_polices.find(idx); it != m_polices.end() && it->second.pageCode > 0)
        return it->second.pageCode;
    return m_pageDoc;
}

bool Lecteur::sauteUnCaractere() {
    if (m_aSauter > 0) {
        --m_aSauter;
        return true;
    }
    return false;
}

// Routes one byte by the current destination: body text, a font name, a color separator or a
// picture's hex digit.
void Lecteur::octetTexte(unsigned char c) {
    if (sauteUnCaractere()) return;
    Etat& e = etat();
    switch (e.dest) {
    case Destination::Texte:
        if (e.cache) return;
        if (c == '\t') {
            ajouteUnicode('\t');
            return;
        }
        // Other control bytes are no text.
        if (c < 0x20) return;
        prepareRun();
        // When the code page changes mid-run, the bytes gathered so far are converted with their
        // own page first, so each byte is decoded with the page in force when it was read.
        if (!m_octets.empty() && m_pageOctets != pageCourante()) videOctets();
        m_pageOctets = pageCourante();
        m_octets += static_cast<char>(c);
        return;
    case Destination::Polices:
        // ';' ends a font entry; the name is the bytes gathered before it.
        if (c == ';') {
            validePolice();
        } else if (c >= 0x20) {
            m_nomPolice += static_cast<char>(c);
            m_policeOuverte = true;
        }
        return;
    case Destination::Couleurs:
        if (c == ';') valideCouleur();
        return;
    case Destination::Image: {
        // Bytes of groups nested inside the \pict group are not picture data.
        if (m_pile.size() != m_profondeurImage) return;
        const int v = valeurHex(static_cast<char>(c));
        // Spaces, line breaks and other non-hex bytes are skipped; data stops growing at MaxImage.
        if (v < 0 || m_image.donnees.size() >= MaxImage) return;
        // Two hex digits make one byte, the first the high one: "8" then "9" gives 0x89.
        if (m_quartet < 0) {
            m_quartet = v;
        } else {
            m_image.donnees += static_cast<char>(m_quartet * 16 + v);
            m_quartet = -1;
        }
        return;
    }
    case Destination::Ignoree:
        return;
    }
}

// Adds one code point to the run as UTF-8.
void Lecteur::ajouteUnicode(char32_t c) {
    if (etat().dest != Destination::Texte || etat().cache) return;
    // Control characters (\u2, \u0...) are no text, as with raw bytes and \'hh.
    if (c < 0x20 && c != '\t') return;
    prepareRun();
    // Pending bytes are converted first so that the text keeps its order.
    videOctets();
    AjouteUtf8(m_run, c);
}

// Emits the open run and starts a new one when the current character format differs from the
// run's.
void Lecteur::prepareRun() {
    const FormatBrut& f = etat().car;
    if (m_runOuvert && f == m_formatRun) return;
    emetRun();
    m_formatRun = f;
    m_runOuvert = true;
}

void Lecteur::videOctets() {
    if (m_octets.empty()) return;
    m_run += VersUtf8(m_octets, m_pageOctets);
    m_octets.clear();
}

// Sends the gathered text with its resolved format; an empty run sends nothing.
void Lecteur::emetRun() {
    videOctets();
    if (!m_run.empty()) m_sortie.texte(m_run, resous(m_formatRun));
    m_run.clear();
    m_runOuvert = false;
}

// An index outside the table gives a default-constructed CouleurRtf.
CouleurRtf Lecteur::couleur(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_couleurs.size()) return {};
    return m_couleurs[static_cast<std::size_t>(i)];
}

// Turns format indexes into the font name, family and colors the sink receives; an unknown font
// index leaves the font fields at their defaults.
FormatCaractere Lecteur::resous(const FormatBrut& f) const {
    FormatCaractere r;
    const int idx = f.police >= 0 ? f.police : m_deff;
    if (auto it = m_polices.find(idx); it != m_polices.end()) {
        r.police = it->second.nom;
        r.famille = it->second.famille;
    }
    r.demiPoints = f.demiPoints;
    r.gras = f.gras;
    r.italique = f.italique;
    r.souligne = f.souligne;
    r.barre = f.barre;
    r.position = f.position;
    r.couleur = couleur(f.couleur);
    // Highlight takes precedence over the background color; index 0 of either means none.
    r.surlignage = f.surlignage > 0 ? couleur(f.surlignage) : (f.fond > 0 ? couleur(f.fond) : CouleurRtf{});
    return r;
}

// Each ';' appends one entry: "{\colortbl;\red255\green0\blue0;}" gives entry 0 unset and entry 1
// red, the one \cf1 names.
void Lecteur::valideCouleur() {
    m_couleurs.push_back(m_couleurLue);
    m_couleurLue = {};
}

// Decodes the name as cp1252 whatever the font's charset, trims spaces at both ends and stores the
// entry under its \f number; a repeated number replaces the earlier entry.
void Lecteur::validePolice() {
    if (!m_policeOuverte) return;
    std::string nom = VersUtf8(m_nomPolice, 1252);
    while (!nom.empty() && nom.back() == ' ')
        nom.pop_back();
    while (!nom.empty() && nom.front() == ' ')
        nom.erase(0, 1);
    m_policeEnCours.nom = nom;
    m_polices[m_policeLue] = m_policeEnCours;
    m_nomPolice.clear();
    m_policeEnCours = {};
    m_policeOuverte = false;
}

// Emits only PNG or JPEG pictures with data whose parent group is body text; anything else is
// dropped. The size is the goal times the scale: \picwgoal1440 with \picscalex50 gives 720 twips.
void Lecteur::finImage() {
    if (m_imageConnue && !m_image.donnees.empty() && m_pile.size() >= 2 &&
        m_pile[m_pile.size() - 2].dest == Destination::Texte) {
        const int w = m_picwGoal > 0 ? m_picwGoal : 0;
        const int h = m_pichGoal > 0 ? m_pichGoal : 0;
        m_image.largeurTwips = static_cast<int>(std::min<long long>(INT_MAX, 1LL * w * m_scaleX / 100));
        m_image.hauteurTwips = static_cast<int>(std::min<long long>(INT_MAX, 1LL * h * m_scaleY / 100));
        emetRun();
        // The picture takes the character format of the group around \pict.
        m_sortie.image(m_image, resous(m_pile[m_pile.size() - 2].car));
    }
    // The picture state is cleared in every case, so a later \pict starts fresh.
    m_image = {};
    m_imageConnue = false;
    m_profondeurImage = 0;
}

void Lecteur::symbole(char c) {
    switch (c) {
    // An escaped backslash or brace is literal text.
    case '\\':
    case '{':
    case '}':
        octetTexte(static_cast<unsigned char>(c));
        return;
    case '\'': {
        // \'hh: one byte in the code page; a bad digit leaves the escape out.
        const int h = m_pos < m_rtf.size() ? valeurHex(m_rtf[m_pos]) : -1;
        const int l = m_pos + 1 < m_rtf.size() ? valeurHex(m_rtf[m_pos + 1]) : -1;
        // With a bad first digit nothing more is consumed; with only the second bad, the first
        // digit is consumed.
        if (h < 0) return;
        if (l < 0) {
            ++m_pos;
            return;
        }
        m_pos += 2;
        const auto octet = static_cast<unsigned char>(h * 16 + l);
        if (etat().dest == Destination::Texte && octet < 0x20 && octet != '\t') {
            sauteUnCaractere();
            return;
        }
        octetTexte(octet);
        return;
    }
    case '*':
        m_etoile = true;
        return;
    case '~':
        if (!sauteUnCaractere()) ajouteUnicode(0x00A0);
        return;
    case '_':
        if (!sauteUnCaractere()) ajouteUnicode(0x2011);
        return;
    case '\r':
    case '\n':
        // Backslash followed by a line break is a paragraph end.
        motDeControle("par", false, 0);
        return;
    default:
        sauteUnCaractere(); // \- \: \| and unknown symbols
        return;
    }
}

// Applies one control word according to the current group's destination; most words change only
// the top state, so their effect ends with the group.
void Lecteur::motDeControle(std::string_view mot, bool aParam, int param) {
    Etat& e = etat();
    const bool etoile = m_etoile;
    m_etoile = false;
    // A word without parameter, or with a nonzero one, turns its property on: \b on, \b0 off.
    const bool actif = !aParam || param != 0;

    // A word that opens a destination must come first in its group; treat it as such wherever it is.
    if (etoile && mot != "shppict") {
        // Every \* destination but \shppict discards its whole group; \shppict falls through so
        // that the \pict inside it is read.
        e.dest = Destination::Ignoree;
        return;
    }
    if (e.dest == Destination::Ignoree) {
        // \bin data is jumped over even in ignored groups, so its bytes are never taken for
        // braces; the jump stops at the end of the input.
        if (mot == "bin" && aParam && param > 0)
            m_pos += std::min<std::size_t>(static_cast<std::size_t>(param), m_rtf.size() - m_pos);
        return;
    }
    if (destinationsIgnorees().count(mot)) {
        // Text before the ignored destination is emitted first so that it keeps its place.
        emetRun();
        e.dest = Destination::Ignoree;
        return;
    }

    if (e.dest == Destination::Polices) {
        // A new \f commits the entry being read, then starts the next one.
        if (mot == "f") {
            validePolice();
            m_policeLue = param;
            m_policeOuverte = true;
        } else if (mot == "fcharset") {
            m_policeEnCours.pageCode = PageCodeDuJeu(param);
        } else if (mot == "cpg") {
            m_policeEnCours.pageCode = param;
        } else if (mot == "froman") {
            m_policeEnCours.famille = FamillePolice::Roman;
        } else if (mot == "fswiss") {
            m_policeEnCours.famille = FamillePolice::Swiss;
        } else if (mot == "fmodern") {
            m_policeEnCours.famille = FamillePolice::Modern;
        } else if (mot == "fscript") {
            m_policeEnCours.famille = FamillePolice::Script;
        } else if (mot == "fdecor") {
            m_policeEnCours.famille = FamillePolice::Decor;
        } else if (mot == "ftech") {
            m_policeEnCours.famille = FamillePolice::Tech;
        }
        return;
    }
    if (e.dest == Destination::Couleurs) {
        // Components are clamped to 0..255.
        const auto comp = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
        if (mot == "red") {
            m_couleurLue.r = comp;
            m_couleurLue.definie = true;
        } else if (mot == "green") {
            m_couleurLue.g = comp;
            m_couleurLue.definie = true;
        } else if (mot == "blue") {
            m_couleurLue.b = comp;
            m_couleurLue.definie = true;
        }
        return;
    }
    if (e.dest == Destination::Image) {
        if (mot == "bin") {
            const std::size_t nb = std::min<std::size_t>(
                aParam && param > 0 ? static_cast<std::size_t>(param) : 0, m_rtf.size() - m_pos);
            // Binary picture data is kept only at the picture's own depth and within MaxImage, but
            // the reading position moves past it either way.
            if (m_pile.size() == m_profondeurImage && m_image.donnees.size() + nb <= MaxImage)
                m_image.donnees.append(m_rtf.substr(m_pos, nb));
            m_pos += nb;
        } else if (mot == "pngblip") {
            m_image.format = FormatImage::Png;
            m_imageConnue = true;
        } else if (mot == "jpegblip") {
            m_image.format = FormatImage::Jpeg;
            m_imageConnue = true;
        } else if (mot == "wmetafile" || mot == "emfblip" || mot == "macpict" || mot == "dibitmap" ||
                   mot == "wbitmap" || mot == "pmmetafile") {
            // Other formats mark the picture unknown so finImage drops it; a later \pngblip or
            // \jpegblip in the same group turns it back on.
            m_imageConnue = false;
        } else if (mot == "picwgoal") {
            m_picwGoal = param;
        } else if (mot == "pichgoal") {
            m_pichGoal = param;
        } else if (mot == "picscalex") {
            // Scales are percentages, kept between 1 and 10000.
            m_scaleX = std::clamp(param, 1, 10000);
        } else if (mot == "picscaley") {
            m_scaleY = std::clamp(param, 1, 10000);
        }
        return;
    }

    // Body text.
    if (mot == "rtf") return;
    if (mot == "fonttbl") {
        emetRun();
        e.dest = Destination::Polices;
        m_policeOuverte = false;
        m_nomPolice.clear();
        m_policeEnCours = {};
    } else if (mot == "colortbl") {
        emetRun();
        e.dest = Destination::Couleurs;
        // A new color table replaces any earlier one.
        m_couleurs.clear();
        m_couleurLue = {};
    } else if (mot == "pict") {
        emetRun();
        e.dest = Destination::Image;
        m_image = {};
        m_imageConnue = false;
        m_quartet = -1;
        m_picwGoal = m_pichGoal = 0;
        m_scaleX = m_scaleY = 100;
        m_profondeurImage = m_pile.size();
    } else if (mot == "bin") {
        if (aParam && param > 0)
            m_pos += std::min<std::size_t>(static_cast<std::size_t>(param), m_rtf.size() - m_pos);
    } else if (mot == "ansicpg") {
        if (param > 0) m_pageDoc = param;
    } else if (mot == "mac") {
        m_pageDoc = 10000;
    } else if (mot == "pc") {
        m_pageDoc = 437;
    } else if (mot == "pca") {
        m_pageDoc = 850;
    } else if (mot == "deff") {
        m_deff = param;
    } else if (mot == "uc") {
        e.uc = std::clamp(param, 0, 16);
    } else if (mot == "u") {
        char32_t c = static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFFu;
        if (c >= 0xD800 && c <= 0xDBFF) {
            m_hautSurrogat = c;
        } else {
            if (c >= 0xDC00 && c <= 0xDFFF && m_hautSurrogat)
                c = 0x10000 + ((m_hautSurrogat - 0xD800) << 10) + (c - 0xDC00);
            m_hautSurrogat = 0;
            ajouteUnicode(c);
        }
        // The next uc characters are the fallback for readers without Unicode and are skipped.
        m_aSauter = e.uc;
        return;
    } else if (sauteUnCaractere()) {
        return;
    }
    // Character format.
    else if (mot == "plain") {
        e.car = FormatBrut{};
        e.cache = false;
    } else if (mot == "f") {
        e.car.police = param;
    } else if (mot == "fs") {
        e.car.demiPoints = aParam ? std::clamp(param, 1, 3276) : 24;
    } else if (mot == "b") {
        e.car.gras = actif;
    } else if (mot == "i") {
        e.car.italique = actif;
    } else if (mot == "ulnone") {
        e.car.souligne = false;
    } else if (mot.size() >= 2 && mot.substr(0, 2) == "ul" && mot != "ulc") {
        e.car.souligne = actif;
    } else if (mot == "strike" || mot == "striked") {
        e.car.barre = actif;
    } else if (mot == "cf") {
        e.car.couleur = param;
    } else if (mot == "highlight") {
        e.car.surlignage = param;
    } else if (mot == "cb" || mot == "chcbpat") {
        e.car.fond = param;
    } else if (mot == "super") {
        e.car.position = 1;
    } else if (mot == "sub") {
        e.car.position = -1;
    } else if (mot == "nosupersub") {
        e.car.position = 0;
    } else if (mot == "v") {
        e.cache = actif;
    }
    // Paragraph format.
    else if (mot == "pard") {
        e.par = FormatParagraphe{};
    } else if (mot == "ql") {
        e.par.alignement = Alignement::Gauche;
    } else if (mot == "qc") {
        e.par.alignement = Alignement::Centre;
    } else if (mot == "qr") {
        e.par.alignement = Alignement::Droite;
    } else if (mot == "qj" || mot == "qd") {
        e.par.alignement = Alignement::Justifie;
    } else if (mot == "li" || mot == "lin") {
        e.par.retraitGauche = param;
    } else if (mot == "ri" || mot == "rin") {
        e.par.retraitDroit = param;
    } else if (mot == "fi") {
        e.par.retraitPremiere = param;
    } else if (mot == "sb") {
        e.par.espaceAvant = param;
    } else if (mot == "sa") {
        e.par.espaceApres = param;
    } else if (mot == "sl") {
        e.par.interligne = param;
    } else if (mot == "slmult") {
        e.par.interligneMultiple = actif;
    } else if (mot == "tx" || mot == "tb") {
        // A few dozen stops at most: more is garbage, not a layout.
        if (e.par.tabulations.size() < 64 && param >= 0) e.par.tabulations.push_back(param);
    } else if (mot == "pagebb") {
        e.par.sautDePageAvant = actif;
    } else if (mot == "keepn") {
        e.par.avecSuivant = actif;
    } else if (mot == "outlinelevel") {
        // Levels 0 to 8 are headings; 9 is the word processors' "body text".
        e.par.niveauTitre = aParam && param >= 0 && param < 9 ? param + 1 : 0;
    }
    // Breaks and special characters.
    else if (mot == "par") {
        emetRun();
        FormatParagraphe f = e.par;
        // A page break requested by an earlier \page goes onto this paragraph and is then cleared.
        f.sautDePageAvant = f.sautDePageAvant || m_sautPage;
        m_sautPage = false;
        m_sortie.finParagraphe(f);
    } else if (mot == "page" || mot == "sect") {
        emetRun();
        FormatParagraphe f = e.par;
        f.sautDePageAvant = f.sautDePageAvant || m_sautPage;
        m_sortie.finParagraphe(f);
        // Both end the current paragraph; only \page asks for a break before the next one, and
        // \sect clears a pending one.
        m_sautPage = mot == "page";
    } else if (mot == "cell" || mot == "nestcell") {
        emetRun();
        m_sortie.finCellule();
    } else if (mot == "row" || mot == "nestrow") {
        emetRun();
        FormatParagraphe f = e.par;
        f.sautDePageAvant = f.sautDePageAvant || m_sautPage;
        m_sautPage = false;
        m_sortie.finLigneTableau(f);
    } else if (mot == "line") {
        // A line break inside the paragraph, as U+2028.
        ajouteUnicode(0x2028);
    } else if (mot == "tab") {
        ajouteUnicode('\t');
    } else if (mot == "emdash") {
        ajouteUnicode(0x2014);
    } else if (mot == "endash") {
        ajouteUnicode(0x2013);
    } else if (mot == "bullet") {
        ajouteUnicode(0x2022);
    } else if (mot == "lquote") {
        ajouteUnicode(0x2018);
    } else if (mot == "rquote") {
        ajouteUnicode(0x2019);
    } else if (mot == "ldblquote") {
        ajouteUnicode(0x201C);
    } else if (mot == "rdblquote") {
        ajouteUnicode(0x201D);
    } else if (mot == "emspace") {
        ajouteUnicode(0x2003);
    } else if (mot == "enspace") {
        ajouteUnicode(0x2002);
    } else if (mot == "qmspace") {
        ajouteUnicode(0x2005);
    }
}

} // namespace

// Allows leading whitespace, then requires the text to start with "{\rtf".
bool EstRtf(std::string_view texte) {
    const auto p = texte.find_first_not_of(" \t\r\n");
    return p != std::string_view::npos && texte.substr(p, 5) == "{\\rtf";
}

// Reads the whole document at once, sending everything to sortie before returning.
void LitRtf(std::string_view rtf, SortieRtf& sortie) {
    Lecteur lecteur(rtf, sortie);
    lecteur.lis();
}

} // namespace num
