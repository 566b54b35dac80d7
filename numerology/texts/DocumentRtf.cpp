/*
 * Converts between RTF text and QTextDocument in both directions. Loading hands the RTF to LitRtf
 * with a Constructeur, a SortieRtf that receives text runs, paragraph, cell and row ends, pictures
 * and the document's end, and turns each into cursor inserts with Qt formats. Writing walks the
 * blocks of a character range with Ecrivain. It builds the body first while collecting the fonts,
 * colours and heading levels it meets, then prefixes the font table, colour table and style sheet
 * built from them. ChargeFichierTexte chooses between RTF and plain text from the file's bytes.
 */
#include "texts/DocumentRtf.h"

#include "platform/composants/LectureFichier.h"
#include "texts/LecteurRtf.h"
#include "texts/PageCode.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace num {

namespace {

// Layout lengths of QTextDocument are pixels at 96 dots per inch: 15 twips each.
constexpr double TwipsParPixel = 15.0;

QColor versQColor(const CouleurRtf& c) {
    return QColor(c.r, c.g, c.b);
}

// Builds the document through one cursor that stays at its end. m_format keeps the last text run's
// character format, so the paragraph ends, tabs and blocks inserted after a run take that same
// format.
class Constructeur : public SortieRtf {
public:
    explicit Constructeur(QTextDocument& doc) : m_doc(doc), m_curseur(&doc) {}

    void texte(std::string_view utf8, const FormatCaractere& f) override {
        m_format = formatQt(f);
        m_curseur.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), m_format);
    }

    // The block format is applied to the paragraph being closed, and only then is the next block
    // opened. That new block starts with a default block format, and its real format arrives at
    // its own end.
    void finParagraphe(const FormatParagraphe& f) override {
        m_curseur.setBlockFormat(formatQt(f));
        m_curseur.setBlockCharFormat(m_format);
        m_curseur.insertBlock(QTextBlockFormat(), m_format);
    }

    // Table cells are flattened into text: each cell ends with a tab, and each row becomes one
    // paragraph.
    void finCellule() override { m_curseur.insertText(QStringLiteral("\t"), m_format); }

    void finLigneTableau(const FormatParagraphe& f) override {
        // The row's last cell already put a tab: it is the row's end, not a separator.
        QTextCursor avant = m_curseur;
        // The copy selects the character before the end without moving m_curseur, so the removal
        // leaves the main cursor where it is.
        avant.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        if (avant.selectedText() == QStringLiteral("\t")) avant.removeSelectedText();
        finParagraphe(f);
    }

    // A picture Qt cannot decode is skipped without a trace. Each decoded picture becomes a
    // document resource under its own "rtfimage:N" name, with N counting from 1 for this builder,
    // and the inline image refers to that name.
    void image(const ImageRtf& image, const FormatCaractere& f) override {
        QImage img;
        const QByteArray donnees(image.donnees.data(), static_cast<qsizetype>(image.donnees.size()));
        if (!img.loadFromData(donnees, image.format == FormatImage::Png ? "PNG" : "JPG")) return;
        const QString nom = QStringLiteral("rtfimage:%1").arg(++m_images);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(nom), img);
        QTextImageFormat fi;
        fi.merge(formatQt(f));
        fi.setName(nom);
        // Pictures larger than a page of screen are kept at their pixel size at most.
        const double l = image.largeurTwips > 0 ? image.largeurTwips / TwipsParPixel : img.width();
        const double h = image.hauteurTwips > 0 ? image.hauteurTwips / TwipsParPixel : img.height();
        fi.setWidth(std::min(l, 20000.0));
        fi.setHeight(std::min(h, 20000.0));
        m_curseur.insertImage(fi);
    }

    void finDocument(const FormatParagraphe& f) override {
        // A "\par" just before the end closes the last paragraph; it does not open an empty one.
        if (m_curseur.block().length() == 1 && m_doc.blockCount() > 1) {
            m_curseur.deletePreviousChar();
            return;
        }
        // Otherwise the last paragraph had no closing \par, so it gets its paragraph and character
        // formats here.
        m_curseur.setBlockFormat(formatQt(f));
        m_curseur.setBlockCharFormat(m_format);
    }

private:
    // The size arrives in half-points and is clamped to 2..3276, so the point size stays within
    // 1..1638; for example, 24 half-points give 12 pt. A positive position means superscript and a
    // negative one subscript. Colours are set only when defined, so Qt's defaults apply otherwise.
    static QTextCharFormat formatQt(const FormatCaractere& f) {
        QTextCharFormat q;
        if (!f.police.empty()) q.setFontFamilies({QString::fromStdString(f.police)});
        switch (f.famille) {
        case FamillePolice::Roman:
            q.setFontStyleHint(QFont::Serif);
            break;
        case FamillePolice::Swiss:
            q.setFontStyleHint(QFont::SansSerif);
            break;
        case FamillePolice::Modern:
            q.setFontStyleHint(QFont::TypeWriter);
            break;
        case FamillePolice::Script:
            q.setFontStyleHint(QFont::Cursive);
            break;
        case FamillePolice::Decor:
            q.setFontStyleHint(QFont::Decorative);
            break;
        default:
            break;
        }
        q.setFontPointSize(std::clamp(f.demiPoints, 2, 3276) / 2.0);
        q.setFontWeight(f.gras ? QFont::Bold : QFont::Normal);
        q.setFontItalic(f.italique);
        q.setFontUnderline(f.souligne);
        q.setFontStrikeOut(f.barre);
        if (f.position > 0) q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (f.position < 0) q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (f.couleur.definie) q.setForeground(versQColor(f.couleur));
        if (f.surlignage.definie) q.setBackground(versQColor(f.surlignage));
        return q;
    }

    static QTextBlockFormat formatQt(const FormatParagraphe& f) {
        // px clamps twips to ±1000000 before dividing by 15, so 1440 twips become 96 px. Margins
        // and spacing are floored at 0, while the first-line indent may stay negative for a
        // hanging indent.
        auto px = [](int twips) { return std::clamp(twips, -1000000, 1000000) / TwipsParPixel; };
        QTextBlockFormat b;
        switch (f.alignement) {
        case Alignement::Gauche:
            b.setAlignment(Qt::AlignLeft);
            break;
        case Alignement::Centre:
            b.setAlignment(Qt::AlignHCenter);
            break;
        case Alignement::Droite:
            b.setAlignment(Qt::AlignRight);
            break;
        case Alignement::Justifie:
            b.setAlignment(Qt::AlignJustify);
            break;
        }
        b.setLeftMargin(std::max(0.0, px(f.retraitGauche)));
        b.setRightMargin(std::max(0.0, px(f.retraitDroit)));
        b.setTextIndent(px(f.retraitPremiere));
        b.setTopMargin(std::max(0.0, px(f.espaceAvant)));
        b.setBottomMargin(std::max(0.0, px(f.espaceApres)));
        // The line spacing is in twips. With the multiple flag, 240 means single spacing, so 360
        // gives 150%, clamped to 10..1000%. Without the flag, a positive value is a minimum height
        // and a negative one an exact height, each converted to pixels. Zero leaves Qt's default.
        if (f.interligne != 0) {
            if (f.interligneMultiple)
                b.setLineHeight(std::clamp(std::abs(f.interligne) * 100.0 / 240.0, 10.0, 1000.0),
                                QTextBlockFormat::ProportionalHeight);
            else if (f.interligne > 0)
                b.setLineHeight(px(f.interligne), QTextBlockFormat::MinimumHeight);
            else
                b.setLineHeight(px(-f.interligne), QTextBlockFormat::FixedHeight);
        }
        if (f.sautDePageAvant) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (f.avecSuivant) b.setProperty(ProprieteAvecSuivant, true);
        if (f.niveauTitre > 0) b.setHeadingLevel(f.niveauTitre);
        // Every RTF tab stop becomes a left tab at its position in pixels.
        if (!f.tabulations.empty()) {
            QList<QTextOption::Tab> taquets;
            for (int t : f.tabulations)
                taquets.append(QTextOption::Tab(px(t), QTextOption::LeftTab));
            b.setTabPositions(taquets);
        }
        return b;
    }

    QTextDocument& m_doc;
    QTextCursor m_curseur;
    QTextCharFormat m_format;
    int m_images = 0;
};

// ---- Writer ----

class Ecrivain {
public:
    // debut and fin are document positions that EcritRtf has already clamped so that 0 <= debut <=
    // fin <= characterCount() - 1.
    Ecrivain(const QTextDocument& doc, int debut, int fin) : m_doc(doc), m_debut(debut), m_fin(fin) {}

    // The body is built first because the font and colour tables and the style sheet only know
    // their entries once every run and paragraph has been written.
    std::string ecris() {
        std::string corps;
        bool premier = true;
        int blocs = 0;
        bool dernierVide = false;
        for (QTextBlock bloc = m_doc.findBlock(m_debut); bloc.isValid(); bloc = bloc.next()) {
            // A range that runs to the document's end takes its last paragraph even when it is empty.
            const bool finDuDocument = m_fin == m_doc.characterCount() - 1 && bloc.position() == m_fin;
            // Walking starts at the block holding debut, and that first block is always written,
            // even when it is empty. The walk stops at the first later block starting at or past
            // fin, except the document's final block when the range reaches the end.
            if (bloc.position() >= m_fin && !premier && !finDuDocument) break;
            if (!premier) corps += "\\par\n";
            premier = false;
            ++blocs;
            dernierVide = true;
            corps += paragraphe(bloc.blockFormat());
            for (auto it = bloc.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // Each fragment is clipped to [debut, fin). For a fragment at 10 of length 8 with
                // debut 12 and fin 15, a = 12 and b = 15, so mid(2, 3) is written.
                const int a = std::max(frag.position(), m_debut);
                const int b = std::min(frag.position() + frag.length(), m_fin);
                if (a >= b) continue;
                dernierVide = false;
                corps += run(frag.charFormat(), frag.text().mid(a - frag.position(), b - a));
            }
        }
        // A reader takes a "\par" just before the end for the close of the last paragraph: an empty last
        // paragraph needs one more to be read back.
        if (blocs > 1 && dernierVide) corps += "\\par\n";

        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (std::size_t i = 0; i < m_polices.size(); ++i) {
            rtf += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
            rtf += texteRtf(m_polices[i]);
            rtf += ";}";
        }
        // The colour table opens with an empty entry, which RTF reads as the automatic colour.
        // That is why couleur() returns indices starting at 1.
        rtf += "}\n{\\colortbl;";
        for (const QColor& c : m_couleurs)
            rtf += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
                   std::to_string(c.blue()) + ";";
        rtf += "}\n";
        // A style sheet is written only when a heading was met, and it covers levels 1 up to the
        // deepest one. Paragraphs refer to these entries by their \sN.
        if (m_niveauxTitres > 0) {
            rtf += "{\\stylesheet{\\s0 Normal;}";
            for (int n = 1; n <= m_niveauxTitres; ++n)
                rtf += "{\\s" + std::to_string(n) + "\\outlinelevel" + std::to_string(n - 1) +
                       "\\sbasedon0\\snext0 heading " + std::to_string(n) + ";}";
            rtf += "}\n";
        }
        // A4 with the margins of the text bases, whatever paper the reader's locale prefers.
        rtf += "\\paperw11906\\paperh16838\\margl1418\\margr1134\\margt1418\\margb1418\n";
        rtf += corps;
        rtf += "}\n";
        return rtf;
    }

private:
    // Returns the font-table index of a family, appending it on first use. The default font's
    // family is put at index 0 before any lookup, so runs in that family get \f0.
    int police(const QString& famille) {
        if (m_polices.empty()) m_polices.push_back(m_doc.defaultFont().family());
        auto it = std::find(m_polices.begin(), m_polices.end(), famille);
        if (it != m_polices.end()) return static_cast<int>(it - m_polices.begin());
        m_polices.push_back(famille);
        return static_cast<int>(m_polices.size()) - 1;
    }

    // toRgb() brings every colour spec to RGB so that equal colours share one entry. The index
    // returned is the position plus 1 because of the table's empty first entry.
    int couleur(const QColor& c) {
        const QColor opaque = c.toRgb();
        auto it = std::find(m_couleurs.begin(), m_couleurs.end(), opaque);
        if (it != m_couleurs.end()) return static_cast<int>(it - m_couleurs.begin()) + 1;
        m_couleurs.push_back(opaque);
        return static_cast<int>(m_couleurs.size());
    }

    // Layout pixels back to twips, rounded, so 96 px give 1440.
    static std::string twips(double px) {
        return std::to_string(static_cast<long>(std::lround(px * TwipsParPixel)));
    }

    // Each paragraph restarts from \pard so no property carries over from the one before. Lengths
    // are written only when non-zero, and alignment falls back to \ql when no bit is set.
    std::string paragraphe(const QTextBlockFormat& b) {
        std::string s = "\\pard";
        const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            s += "\\qc";
        else if (a & Qt::AlignRight)
            s += "\\qr";
        else if (a & Qt::AlignJustify)
            s += "\\qj";
        else
            s += "\\ql";
        if (b.leftMargin() != 0) s += "\\li" + twips(b.leftMargin());
        if (b.rightMargin() != 0) s += "\\ri" + twips(b.rightMargin());
        if (b.textIndent() != 0) s += "\\fi" + twips(b.textIndent());
        if (b.topMargin() != 0) s += "\\sb" + twips(b.topMargin());
        if (b.bottomMargin() != 0) s += "\\sa" + twips(b.bottomMargin());
        for (const QTextOption::Tab& t : b.tabPositions())
            s += "\\tx" + twips(t.position);
        switch (b.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // Proportional heights are percentages, converted back to the 240-per-single-line
            // scale: 150% gives \sl360\slmult1.
            s += "\\sl" + std::to_string(std::lround(b.lineHeight() * 240 / 100)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            s += "\\sl" + twips(b.lineHeight()) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            // A negative \sl is how RTF marks an exact line height.
            s += "\\sl-" + twips(b.lineHeight()) + "\\slmult0";
            break;
        default:
            break;
        }
        if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) s += "\\pagebb";
        // A heading takes the word processors' heading style of its level: their outline and a PDF's
        // bookmarks list it.
        if (const int n = std::clamp(b.headingLevel(), 0, 9); n > 0) {
            s += "\\s" + std::to_string(n) + "\\outlinelevel" + std::to_string(n - 1);
            m_niveauxTitres = std::max(m_niveauxTitres, n);
        }
        // The trailing space ends the last control word so the text that follows cannot be read as
        // part of it.
        return s + " ";
    }

    // Each run is its own RTF group, so its formats end at the closing brace. The run's font is
    // resolved against the document's default, so properties the run leaves unset take the
    // default's. Without a point size, the pixel size times 0.75 is used (16 px give 12 pt), and
    // 12 pt when neither is set.
    std::string run(const QTextCharFormat& f, const QString& texte) {
        const QFont font = f.font().resolve(m_doc.defaultFont());
        std::string s = "{\\f" + std::to_string(police(font.family()));
        double points = font.pointSizeF();
        if (points <= 0) points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 12;
        // \fs counts half-points, so 10.5 pt gives \fs21.
        s += "\\fs" + std::to_string(std::lround(points * 2));
        if (font.bold()) s += "\\b";
        if (font.italic()) s += "\\i";
        if (font.underline()) s += "\\ul";
        if (font.strikeOut()) s += "\\strike";
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s += "\\super";
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) s += "\\sub";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            s += "\\cf" + std::to_string(couleur(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            s += "\\highlight" + std::to_string(couleur(f.background().color()));
        s += ' ';
        // An image fragment holds one object replacement character for each picture. Each one
        // becomes a \pict group, and no text is written for it.
        if (f.isImageFormat()) {
            for (QChar c : texte)
                if (c == QChar::ObjectReplacementCharacter) s += image(f.toImageFormat());
        } else {
            s += texteRtf(texte);
        }
        return s + "}";
    }

    // The picture is looked up among the document's resources first, then loaded from a file of
    // that name. Whatever its source, it is re-encoded as PNG. \picw and \pich carry the pixel
    // size, and the goal sizes carry the displayed size in twips.
    std::string image(const QTextImageFormat& f) {
        const QVariant v = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage img = v.value<QImage>();
        if (img.isNull()) img = QImage(f.name()); // a picture named by its file
        if (img.isNull()) return {};
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        if (!img.save(&tampon, "PNG")) return {};
        const double l = f.width() > 0 ? f.width() : img.width();
        const double h = f.height() > 0 ? f.height() : img.height();
        std::string s = "{\\pict\\pngblip\\picw" + std::to_string(img.width()) + "\\pich" +
                        std::to_string(img.height()) + "\\picwgoal" + twips(l) + "\\pichgoal" + twips(h) +
                        "\n";
        static const char hex[] = "0123456789abcdef";
        // The PNG bytes become two hex digits each, with a line break after every 64 bytes (128
        // characters).
        for (qsizetype i = 0; i < png.size(); ++i) {
            const auto o = static_cast<unsigned char>(png[i]);
            s += hex[o >> 4];
            s += hex[o & 15];
            if (i % 64 == 63) s += '\n';
        }
        return s + "}";
    }

    static std::string texteRtf(const QString& texte) {
        std::string s;
        for (char32_t c : texte.toUcs4()) {
            if (c == '\\' || c == '{' || c == '}') {
                s += '\\';
                s += static_cast<char>(c);
            } else if (c == '\t') {
                s += "\\tab ";
            } else if (c == 0x2028 || c == '\n' || c == 0x2029) {
                s += "\\line ";
            } else if (c == 0xA0) {
                s += "\\~";
            } else if (c >= 0x20 && c < 0x80) {
                s += static_cast<char>(c);
            } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter) {
                continue;
            } else if (const int o = UnicodeVersCp1252(c); o >= 0) {
                static const char hex[] = "0123456789abcdef";
                s += "\\'";
                s += hex[o >> 4];
                s += hex[o & 15];
            } else if (c > 0xFFFF) {
                const char32_t v = c - 0x10000;
                s += "\\u" + std::to_string(static_cast<int>(0xD800 + (v >> 10)) - 65536) + "?";
                s += "\\u" + std::to_string(static_cast<int>(0xDC00 + (v & 0x3FF)) - 65536) + "?";
            } else {
                s += "\\u" + std::to_string(c > 0x7FFF ? static_cast<int>(c) - 65536 : static_cast<int>(c)) +
                     "?";
            }
        }
        return s;
    }

    const QTextDocument& m_doc;
    int m_debut;
    int m_fin;
    std::vector<QString> m_polices;
    std::vector<QColor> m_couleurs;
    int m_niveauxTitres = 0; // the deepest heading written
};

} // namespace

// Clearing first means the builder's cursor starts in an empty document, so the result holds only
// the RTF's content.
void ChargeRtf(QTextDocument& document, std::string_view rtf) {
    document.clear();
    Constructeur c(document);
    LitRtf(rtf, c);
}

// characterCount includes the final paragraph separator, which no range includes. A negative fin
// or one past the end means the end. debut is clamped into 0..fin, so a reversed range is empty:
// debut 50 and fin 20 give 20..20.
std::string EcritRtf(const QTextDocument& document, int debut, int fin) {
    const int total = document.characterCount() - 1; // without the final paragraph end
    if (fin < 0 || fin > total) fin = total;
    debut = std::clamp(debut, 0, fin);
    return Ecrivain(document, debut, fin).ecris();
}

// Returns false only when LitFichierRegulier does not report Lue. Once the bytes are read, both
// RTF and plain text load and return true.
bool ChargeFichierTexte(QTextDocument& document, const QString& chemin) {
    std::string lu;
    if (comp::LitFichierRegulier(QFile::encodeName(chemin).toStdString(), lu) != comp::Lecture::Lue)
        return false;
    const QByteArray octets = QByteArray::fromStdString(lu);
    if (EstRtf(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())))) {
        ChargeRtf(document, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        return true;
    }
    // A stateless decoder converts the whole file in one call. Any invalid UTF-8 sequence sets the
    // error flag, and the raw bytes are then converted from cp1252 by VersUtf8 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError()) {
        const std::string s =
            VersUtf8(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())), 1252);
        texte = QString::fromStdString(s);
    }
    // Turning CRLF into LF keeps carriage returns out of the text, and setPlainText then makes one
    // paragraph per line.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.clear();
    document.setPlainText(texte);
    return true;
}

} // namespace num
