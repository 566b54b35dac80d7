/*
 * Builds an OpenDocument text archive in memory from the QTextDocument and page settings in a
 * SourceOdt. An Ecrivain first encodes the document's pictures and the logo to PNG in parallel. It
 * then writes content.xml, whose body comes before its automatic styles because every paragraph,
 * span, frame, table, column and cell registers its style in a shared Styles set as it is written.
 * styles.xml holds the fixed named styles, page layouts, header and footer, followed by meta.xml
 * and the manifest. ArchiveOdt gathers the parts, zips them with libzip into a memory buffer and
 * returns its bytes.
 */
#include "texts/EcrivainOdt.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamWriter>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <zip.h>

namespace num {
namespace {

// 96 layout pixels per inch over 25.4 mm, about 3.78 px per millimetre.
constexpr double Mm = 96.0 / 25.4; // layout pixels per millimetre

// Layout pixels to centimetres with three decimals: 96 px, one inch, give "2.540cm".
QString cm(double pixels) {
    return QString::number(pixels / Mm / 10.0, 'f', 3) + QStringLiteral("cm");
}

// Points with one decimal, so 12.5 gives "12.5pt".
QString pt(double points) {
    return QString::number(points, 'f', 1) + QStringLiteral("pt");
}

// The colour as #rrggbb; any alpha is left out.
QString couleur(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// The namespace prefixes espaces() declares on each part's root. Element and attribute names are
// written with these prefixes literally, so every prefix used must appear here.
const char* const Espaces[][2] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
};

// An XML part of the archive, written with the qualified names ODF uses.
class Xml {
public:
    // The writer streams into m_octets through m_buffer. The members are built in declaration
    // order, each on the one before, so bytes, buffer and writer must stay in that order. The XML
    // declaration is written at once.
    Xml() : m_buffer(&m_octets), m_w(&m_buffer) {
        m_buffer.open(QIODevice::WriteOnly);
        m_w.writeStartDocument();
    }
    // Names are passed already qualified, such as "text:p", so QXmlStreamWriter does no namespace
    // handling of its own.
    void ouvre(const char* nom) { m_w.writeStartElement(QLatin1String(nom)); }
    void ferme() { m_w.writeEndElement(); }
    void attr(const char* nom, const QString& v) { m_w.writeAttribute(QLatin1String(nom), v); }
    void attr(const char* nom, const char* v) { m_w.writeAttribute(QLatin1String(nom), QLatin1String(v)); }
    // An empty element still takes attributes through attr() until the next element is opened or
    // closed.
    void vide(const char* nom) { m_w.writeEmptyElement(QLatin1String(nom)); }
    void espaces() {
        for (const auto& e : Espaces)
            m_w.writeAttribute(QLatin1String("xmlns:") + QLatin1String(e[0]), QLatin1String(e[1]));
        attr("office:version", "1.2");
    }
    // Text as ODF keeps it: runs of blanks, tabs and line breaks as elements; characters XML forbids
    // dropped.
    void texte(const QString& t) {
        QString courant;
        int blancs = 0;
        auto vide = [&] {
            if (!courant.isEmpty()) m_w.writeCharacters(courant);
            courant.clear();
        };
        // The first space of a run is kept as a character. From the second space on, the run is
        // only counted and is written as <text:s> when it ends. So "a    b" with four spaces gives
        // "a ", then <text:s text:c="3"/>, then "b".
        for (const QChar c : t) {
            if (c == QLatin1Char(' ')) {
                if (blancs++ == 0) {
                    courant += c;
                } else if (blancs == 2) {
                    vide();
                }
                continue;
            }
            if (blancs >= 2) ecritBlancs(blancs - 1);
            blancs = 0;
            if (c == QLatin1Char('\t')) {
                vide();
                m_w.writeEmptyElement(QStringLiteral("text:tab"));
            } else if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
                vide();
                m_w.writeEmptyElement(QStringLiteral("text:line-break"));
            } else if (c.unicode() >= 0x20 && c != QChar::ObjectReplacementCharacter && !c.isNonCharacter() &&
                       c.unicode() != 0xFFFE) {
                courant += c;
            }
        }
        if (blancs >= 2) ecritBlancs(blancs - 1);
        vide();
    }
    // writeEndDocument closes every element still open before the bytes are returned.
    QByteArray fin() {
        m_w.writeEndDocument();
        m_buffer.close();
        return m_octets;
    }

private:
    // A bare <text:s/> means one space, so text:c is written only for two or more.
    void ecritBlancs(int n) {
        m_w.writeEmptyElement(QStringLiteral("text:s"));
        if (n > 1) m_w.writeAttribute(QStringLiteral("text:c"), QString::number(n));
    }
    QByteArray m_octets;
    QBuffer m_buffer;
    QXmlStreamWriter m_w;
};

// Automatic styles, one for each distinct set of properties.
struct Styles {
    // One automatic style: its family, parent style and master page, its paragraph and text
    // properties, and the properties of one further element. That element is named by
    // elementAutres and written only when the name is set.
    struct Style {
        QString nom;
        QString famille, parent, maitre;
        std::vector<std::pair<QString, QString>> para, texte;
        std::vector<std::pair<QString, QString>> autres; // graphic, table, column or cell properties
        QString elementAutres;
    };
    // Styles in order of first registration, which is also the order ecrit writes them in.
    std::vector<Style> liste;
    // The identity key of each style, mapped to its name.
    QHash<QString, QString> parCle;

    // Two styles with the same family, parent, master, element name and properties, listed in the
    // same order, share one name. A new style is named its prefix plus its 1-based position in the
    // whole list, so numbers run across prefixes: a "T" style registered third is "T3" even when
    // it is the only T.
    QString ajoute(Style s, const QString& prefixe) {
        QString cle = s.famille + QLatin1Char('|') + s.parent + QLatin1Char('|') + s.maitre + s.elementAutres;
        for (const auto* l : {&s.para, &s.texte, &s.autres})
            for (const auto& [k, v] : *l)
                cle += QLatin1Char('|') + k + QLatin1Char('=') + v;
        auto it = parCle.find(cle);
        if (it != parCle.end()) return *it;
        s.nom = prefixe + QString::number(liste.size() + 1);
        parCle.insert(cle, s.nom);
        liste.push_back(std::move(s));
        return liste.back().nom;
    }

    // Each style is written as one style:style, with the further element first, then paragraph
    // properties, then text properties.
    void ecrit(Xml& x) const {
        for (const Style& s : liste) {
            x.ouvre("style:style");
            x.attr("style:name", s.nom);
            x.attr("style:family", s.famille);
            if (!s.parent.isEmpty()) x.attr("style:parent-style-name", s.parent);
            if (!s.maitre.isEmpty()) x.attr("style:master-page-name", s.maitre);
            if (!s.elementAutres.isEmpty()) {
                x.ouvre(s.elementAutres.toLatin1().constData());
                for (const auto& [k, v] : s.autres)
                    x.attr(k.toLatin1().constData(), v);
                x.ferme();
            }
            if (!s.para.empty()) {
                x.ouvre("style:paragraph-properties");
                for (const auto& [k, v] : s.para)
                    x.attr(k.toLatin1().constData(), v);
                x.ferme();
            }
            if (!s.texte.empty()) {
                x.ouvre("style:text-properties");
                for (const auto& [k, v] : s.texte)
                    x.attr(k.toLatin1().constData(), v);
                x.ferme();
            }
            x.ferme();
        }
    }
};

// ODF names a single face, so only the first family of the list is used. An empty result means the
// format sets no family.
QString premiereFamille(const QTextCharFormat& f) {
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList l = f.property(QTextFormat::FontFamilies).toStringList();
        if (!l.isEmpty()) return l.front();
    }
    return {};
}

// Family, size, weight and italic are emitted only when the format sets them explicitly, so a span
// inherits the rest from its paragraph. A weight above Medium counts as bold, so DemiBold does
// too. Underline, strike-out and vertical position are emitted only when on.
std::vector<std::pair<QString, QString>> proprietesTexte(const QTextCharFormat& f) {
    std::vector<std::pair<QString, QString>> p;
    const QString famille = premiereFamille(f);
    if (!famille.isEmpty()) p.emplace_back(QStringLiteral("style:font-name"), famille);
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        p.emplace_back(QStringLiteral("fo:font-size"), pt(f.fontPointSize()));
    if (f.hasProperty(QTextFormat::FontWeight))
        p.emplace_back(QStringLiteral("fo:font-weight"),
                       f.fontWeight() > QFont::Medium ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (f.hasProperty(QTextFormat::FontItalic))
        p.emplace_back(QStringLiteral("fo:font-style"),
                       f.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (f.fontUnderline()) {
        p.emplace_back(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
        p.emplace_back(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
        p.emplace_back(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
    }
    if (f.fontStrikeOut())
        p.emplace_back(QStringLiteral("style:text-line-through-style"), QStringLiteral("solid"));
    // The ODF position names the side and the reduced font size, here 58% of the surrounding text.
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p.emplace_back(QStringLiteral("style:text-position"), QStringLiteral("super 58%"));
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p.emplace_back(QStringLiteral("style:text-position"), QStringLiteral("sub 58%"));
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p.emplace_back(QStringLiteral("fo:color"), couleur(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p.emplace_back(QStringLiteral("fo:background-color"), couleur(f.background().color()));
    return p;
}

// Qt block lengths are layout pixels at 96 per inch, and times 0.75 gives points, so a 20 px
// margin becomes "15.0pt". Justify is tested first for the alignment. Any alignment other than
// justify, centre or right is written as start.
std::vector<std::pair<QString, QString>> proprietesParagraphe(const QTextBlockFormat& b) {
    std::vector<std::pair<QString, QString>> p;
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (b.hasProperty(QTextFormat::BlockAlignment)) {
        const char* al = a & Qt::AlignJustify   ? "justify"
                         : a & Qt::AlignHCenter ? "center"
                         : a & Qt::AlignRight   ? "end"
                                                : "start";
        p.emplace_back(QStringLiteral("fo:text-align"), QLatin1String(al));
    }
    auto marge = [&](QTextFormat::Property prop, const char* nom) {
        if (b.hasProperty(prop)) p.emplace_back(QLatin1String(nom), pt(b.doubleProperty(prop) * 0.75));
    };
    marge(QTextFormat::BlockTopMargin, "fo:margin-top");
    marge(QTextFormat::BlockBottomMargin, "fo:margin-bottom");
    marge(QTextFormat::BlockLeftMargin, "fo:margin-left");
    marge(QTextFormat::BlockRightMargin, "fo:margin-right");
    marge(QTextFormat::TextIndent, "fo:text-indent");
    // Only proportional line heights are carried over; minimum and fixed heights are not written.
    if (b.lineHeightType() == QTextBlockFormat::ProportionalHeight && b.lineHeight() > 0)
        p.emplace_back(QStringLiteral("fo:line-height"), QString::number(b.lineHeight(), 'f', 0) + '%');
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p.emplace_back(QStringLiteral("fo:break-before"), QStringLiteral("page"));
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        p.emplace_back(QStringLiteral("fo:break-after"), QStringLiteral("page"));
    if (b.nonBreakableLines()) p.emplace_back(QStringLiteral("fo:keep-together"), QStringLiteral("always"));
    return p;
}

// The faces the styles name: each part of the archive declares its own.
void declarePolices(Xml& x, std::set<QString> familles) {
    familles.insert(QStringLiteral("Times New Roman"));
    familles.insert(QStringLiteral("Arial"));
    x.ouvre("office:font-face-decls");
    for (const QString& nom : familles) {
        x.vide("style:font-face");
        x.attr("style:name", nom);
        x.attr("svg:font-family", QLatin1Char('\'') + nom + QLatin1Char('\''));
        const bool sans = nom.contains(QStringLiteral("Arial")) || nom.contains(QStringLiteral("Sans"));
        x.attr("style:font-family-generic", sans ? "swiss" : "roman");
        x.attr("style:font-pitch", "variable");
    }
    x.ferme();
}

// The names of the heading styles that styles() defines for levels 1 and 2.
QString nomStyleTitre(int niveau) {
    return QStringLiteral("Heading_20_") + QString::number(niveau);
}

// The whole of one archive being made.
class Ecrivain {
public:
    // Keeps a reference to the source, which must outlive the writer. prepareImages must run
    // before contenu and styles, since they look pictures and the logo up in the names it fills.
    // manifeste lists the same m_images.
    explicit Ecrivain(const SourceOdt& s) : m_s(s) {}

    void prepareImages();
    QByteArray contenu();
    QByteArray styles();
    QByteArray meta() const;
    QByteArray manifeste() const;
    const std::vector<std::pair<QString, QByteArray>>& images() const { return m_images; }

private:
    void cadre(Xml& x, const QTextFrame* f);
    void bloc(Xml& x, const QTextBlock& b, bool premier);
    void tableau(Xml& x, const QTextTable* t);
    void sommaire(Xml& x);
    void fragments(Xml& x, const QTextBlock& b, bool titre);
    void image(Xml& x, const QString& fichier, double largeur, double hauteur, const QString& nom);
    QString fichierImage(const QString& ressource) const;
    double largeurTexte() const;

    const SourceOdt& m_s;
    Styles m_auto;
    std::vector<std::pair<QString, QByteArray>> m_images; // archive name, PNG
    // Document resource name mapped to archive name. The name is empty when the picture could not
    // be encoded.
    std::map<QString, QString> m_parRessource;
    // Archive name of the logo's picture, empty when the logo is null or failed to encode.
    QString m_logo;
    // Counter shared by pictures and tables for their frame and table names, as in Image1 and
    // Tableau2.
    int m_cadres = 0;
    // Headings written so far. Each heading's bookmark is __RefHeading__titreN with this count,
    // and sommaire numbers on from it.
    int m_titres = 0;
    // Block number of the paragraph just before the contents frame, which becomes the contents'
    // title and is skipped in the body; -1 when there are no contents.
    int m_blocTitreSommaire = -1;
    // True until the first body paragraph reached by cadre is written, and that paragraph takes
    // the cover page.
    bool m_premier = true;
};

// A4 is 210 mm wide, and the text width is that less both side margins, all in layout pixels.
double Ecrivain::largeurTexte() const {
    return 210.0 * Mm - m_s.margeGauche - m_s.margeDroite;
}

// Returns empty bytes for a null picture or a failed encoding.
QByteArray png(const QImage& im) {
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    // Fast compression: the figures are large, and the archive stores pictures as they are.
    if (im.isNull() || !im.save(&b, "PNG", 80)) return {};
    return octets;
}

// Resource names are gathered in order of first appearance without duplicates, and the logo goes
// last. So index i below ressources.size() is a resource and the final index is the logo. Futures
// are read in that order, and bytes equal to a picture already kept reuse its archive name, so
// identical pictures are stored once. A picture that fails to encode maps to an empty name, which
// fragments() then skips.
void Ecrivain::prepareImages() {
    // Each picture of the document and the logo, encoded side by side: the figures' pictures are large.
    std::vector<QString> ressources;
    for (QTextBlock b = m_s.document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString nom = it.fragment().charFormat().toImageFormat().name();
                if (std::find(ressources.begin(), ressources.end(), nom) == ressources.end())
                    ressources.push_back(nom);
            }
    std::vector<QImage> images;
    for (const QString& r : ressources)
        images.push_back(m_s.document->resource(QTextDocument::ImageResource, QUrl(r)).value<QImage>());
    images.push_back(m_s.logo);
    std::vector<std::future<QByteArray>> encodees;
    for (const QImage& im : images)
        encodees.push_back(std::async(std::launch::async, png, im));
    for (std::size_t i = 0; i < encodees.size(); ++i) {
        const QByteArray octets = encodees[i].get();
        QString nom;
        // The logo of the cover and the header's: one picture.
        for (const auto& [n, o] : m_images)
            if (o == octets) nom = n;
        if (nom.isEmpty() && !octets.isEmpty()) {
            nom = QStringLiteral("Pictures/image") + QString::number(m_images.size() + 1) +
                  QStringLiteral(".png");
            m_images.emplace_back(nom, octets);
        }
        if (i < ressources.size())
            m_parRessource.emplace(ressources[i], nom);
        else
            m_logo = nom;
    }
}

// An empty name means the resource was not found or its picture could not be encoded.
QString Ecrivain::fichierImage(const QString& ressource) const {
    auto it = m_parRessource.find(ressource);
    return it == m_parRessource.end() ? QString() : it->second;
}

// Writes an inline picture frame anchored as a character. Its graphic style never varies, so
// ajoute registers it once and every picture shares it. Width and height arrive in layout pixels
// and are written in centimetres.
void Ecrivain::image(Xml& x, const QString& fichier, double largeur, double hauteur, const QString& nom) {
    Styles::Style g;
    g.famille = QStringLiteral("graphic");
    g.elementAutres = QStringLiteral("style:graphic-properties");
    g.autres = {{QStringLiteral("style:vertical-pos"), QStringLiteral("top")},
                {QStringLiteral("style:vertical-rel"), QStringLiteral("baseline")},
                {QStringLiteral("fo:border"), QStringLiteral("none")},
                {QStringLiteral("fo:padding"), QStringLiteral("0cm")},
                {QStringLiteral("style:mirror"), QStringLiteral("none")}};
    x.ouvre("draw:frame");
    x.attr("draw:style-name", m_auto.ajoute(g, QStringLiteral("fr")));
    x.attr("draw:name", nom);
    x.attr("text:anchor-type", "as-char");
    x.attr("svg:width", cm(largeur));
    x.attr("svg:height", cm(hauteur));
    x.attr("draw:z-index", "0");
    x.ouvre("draw:image");
    x.attr("xlink:href", fichier);
    x.attr("xlink:type", "simple");
    x.attr("xlink:show", "embed");
    x.attr("xlink:actuate", "onLoad");
    x.ferme();
    x.ferme();
}

// A picture with no archive file is left out. Its size comes from the image format when set, else
// from the picture's own pixel size. A text fragment whose format sets none of the properties
// proprietesTexte looks at is written bare, inheriting the paragraph's style.
void Ecrivain::fragments(Xml& x, const QTextBlock& b, bool titre) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (!fr.isValid()) continue;
        const QTextCharFormat f = fr.charFormat();
        if (f.isImageFormat()) {
            const QTextImageFormat fi = f.toImageFormat();
            const QString fichier = fichierImage(fi.name());
            if (fichier.isEmpty()) continue;
            const QImage im =
                m_s.document->resource(QTextDocument::ImageResource, QUrl(fi.name())).value<QImage>();
            const double l = fi.width() > 0 ? fi.width() : im.width();
            const double h = fi.height() > 0 ? fi.height() : im.height();
            image(x, fichier, l, h, QStringLiteral("Image") + QString::number(++m_cadres));
            continue;
        }
        // A heading's look is its style's: the words alone, so that the word processor's styles apply.
        if (titre) {
            x.texte(fr.text());
            continue;
        }
        Styles::Style s;
        s.famille = QStringLiteral("text");
        s.texte = proprietesTexte(f);
        if (s.texte.empty()) {
            x.texte(fr.text());
            continue;
        }
        x.ouvre("text:span");
        x.attr("text:style-name", m_auto.ajoute(s, QStringLiteral("T")));
        x.texte(fr.text());
        x.ferme();
    }
}

// Headings become text:h and take Heading 1 or Heading 2 as parent, with deeper levels using
// Heading 2. They keep their outline level, clamped to 10, and drop every direct format except a
// page break before. Other blocks become text:p based on Standard, with the block's paragraph
// properties and the block character format's text properties.
void Ecrivain::bloc(Xml& x, const QTextBlock& b, bool premier) {
    const int niveau = std::clamp(b.blockFormat().headingLevel(), 0, 10);
    Styles::Style s;
    s.famille = QStringLiteral("paragraph");
    // The first page is the cover: a page style of its own, without header or footer.
    if (premier) s.maitre = QStringLiteral("Couverture");
    if (niveau > 0) {
        s.parent = nomStyleTitre(std::min(niveau, 2));
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            s.para.emplace_back(QStringLiteral("fo:break-before"), QStringLiteral("page"));
        x.ouvre("text:h");
        x.attr("text:style-name", m_auto.ajoute(s, QStringLiteral("P")));
        x.attr("text:outline-level", QString::number(niveau));
        // The mark the contents' page numbers refer to.
        x.vide("text:bookmark");
        // Headings are numbered in the order they are written, which is document order; sommaire
        // rebuilds the same names by counting headings the same way.
        x.attr("text:name", QStringLiteral("__RefHeading__titre") + QString::number(++m_titres));
        fragments(x, b, true);
        x.ferme();
        return;
    }
    s.parent = QStringLiteral("Standard");
    s.para = proprietesParagraphe(b.blockFormat());
    s.texte = proprietesTexte(b.charFormat());
    x.ouvre("text:p");
    x.attr("text:style-name", m_auto.ajoute(s, QStringLiteral("P")));
    fragments(x, b, false);
    x.ferme();
}

// Every table spans the text width. A column takes its percentage constraint when one is given,
// and otherwise an equal share: with 3 columns and no constraints, each gets a third. Constraints
// of other types also get the equal share.
void Ecrivain::tableau(Xml& x, const QTextTable* t) {
    const QTextTableFormat tf = t->format();
    // At least one column, so the equal share never divides by zero.
    const int n = std::max(1, t->columns());
    const double largeur = largeurTexte();
    const QString nom = QStringLiteral("Tableau") + QString::number(++m_cadres);

    Styles::Style st;
    st.famille = QStringLiteral("table");
    st.elementAutres = QStringLiteral("style:table-properties");
    st.autres = {{QStringLiteral("style:width"), cm(largeur)},
                 {QStringLiteral("table:align"), QStringLiteral("margins")},
                 {QStringLiteral("fo:margin-top"), QStringLiteral("0.1cm")},
                 {QStringLiteral("fo:margin-bottom"), QStringLiteral("0.2cm")}};
    x.ouvre("table:table");
    x.attr("table:name", nom);
    x.attr("table:style-name", m_auto.ajoute(st, QStringLiteral("Tab")));
    const QList<QTextLength> largeurs = tf.columnWidthConstraints();
    for (int c = 0; c < n; ++c) {
        double part = 1.0 / n;
        if (c < largeurs.size() && largeurs[c].type() == QTextLength::PercentageLength)
            part = largeurs[c].rawValue() / 100.0;
        Styles::Style sc;
        sc.famille = QStringLiteral("table-column");
        sc.elementAutres = QStringLiteral("style:table-column-properties");
        sc.autres = {{QStringLiteral("style:column-width"), cm(largeur * part)}};
        x.vide("table:table-column");
        x.attr("table:style-name", m_auto.ajoute(sc, QStringLiteral("Col")));
    }
    // Each rule drawn once: every cell has its right and bottom ones, the first row and column the others.
    const QString trait = tf.border() > 0 ? pt(tf.border() * 0.75) + QStringLiteral(" solid ") +
                                                couleur(tf.borderBrush().color())
                                          : QStringLiteral("none");
    auto styleCellule = [&](int r, int c) {
        Styles::Style cel;
        cel.famille = QStringLiteral("table-cell");
        cel.elementAutres = QStringLiteral("style:table-cell-properties");
        cel.autres = {{QStringLiteral("fo:padding"), pt(std::max(0.0, tf.cellPadding()) * 0.75)},
                      {QStringLiteral("fo:border-top"), r == 0 ? trait : QStringLiteral("none")},
                      {QStringLiteral("fo:border-left"), c == 0 ? trait : QStringLiteral("none")},
                      {QStringLiteral("fo:border-bottom"), trait},
                      {QStringLiteral("fo:border-right"), trait}};
        return m_auto.ajoute(cel, QStringLiteral("Cel"));
    };
    // The header row count is clamped to the number of rows. Rows 0 to entetes-1 go into one
    // table-header-rows element, which is closed after row entetes-1.
    const int entetes = std::clamp(tf.headerRowCount(), 0, t->rows());
    for (int r = 0; r < t->rows(); ++r) {
        if (r == 0 && entetes > 0) x.ouvre("table:table-header-rows");
        // A row stays on one page, its header with it.
        x.ouvre("table:table-row");
        for (int c = 0; c < n; ++c) {
            const QTextTableCell cellule = t->cellAt(r, c);
            // For a position inside a span, cellAt returns the spanning cell, which starts
            // elsewhere. ODF wants one element per grid position, so such positions become covered
            // cells.
            if (cellule.row() != r || cellule.column() != c) {
                x.vide("table:covered-table-cell");
                continue;
            }
            x.ouvre("table:table-cell");
            x.attr("table:style-name", styleCellule(r, c));
            x.attr("office:value-type", "string");
            if (cellule.columnSpan() > 1)
                x.attr("table:number-columns-spanned", QString::number(cellule.columnSpan()));
            if (cellule.rowSpan() > 1)
                x.attr("table:number-rows-spanned", QString::number(cellule.rowSpan()));
            for (auto it = cellule.begin(); !it.atEnd(); ++it)
                if (!it.currentFrame()) bloc(x, it.currentBlock(), false);
            x.ferme();
        }
        x.ferme();
        if (r + 1 == entetes) x.ferme();
    }
    x.ferme();
}

// The contents as an index of the headings: each entry a link to its heading and the heading's page as a
// field, so that the word processor numbers the pages it lays out.
void Ecrivain::sommaire(Xml& x) {
    // The contents' title is the block just before the contents frame, or "Sommaire" when that
    // block is invalid.
    const QTextDocument& d = *m_s.document;
    const QTextBlock titre = d.findBlockByNumber(m_blocTitreSommaire);
    x.ouvre("text:table-of-content");
    x.attr("text:style-name", "Sect1");
    // The contents form a protected section that readers keep from hand editing; Sect1 also marks
    // it not editable.
    x.attr("text:protected", "true");
    x.attr("text:name", "Sommaire");
    x.ouvre("text:table-of-content-source");
    x.attr("text:outline-level", "2");
    x.attr("text:use-index-marks", "false");
    x.ouvre("text:index-title-template");
    x.attr("text:style-name", "Contents_20_Heading");
    x.texte(titre.isValid() ? titre.text() : QStringLiteral("Sommaire"));
    x.ferme();
    for (int n = 1; n <= 2; ++n) {
        x.ouvre("text:table-of-content-entry-template");
        x.attr("text:outline-level", QString::number(n));
        x.attr("text:style-name", QStringLiteral("Contents_20_") + QString::number(n));
        x.vide("text:index-entry-link-start");
        x.vide("text:index-entry-text");
        x.vide("text:index-entry-tab-stop");
        x.attr("style:type", "right");
        x.attr("style:leader-char", ".");
        x.vide("text:index-entry-page-number");
        x.vide("text:index-entry-link-end");
        x.ferme();
    }
    x.ferme(); // source

    x.ouvre("text:index-body");
    x.ouvre("text:index-title");
    x.attr("text:style-name", "Sect1");
    x.attr("text:name", "Sommaire_Head");
    Styles::Style s;
    s.famille = QStringLiteral("paragraph");
    s.parent = QStringLiteral("Contents_20_Heading");
    s.para = {{QStringLiteral("fo:break-before"), QStringLiteral("page")}};
    x.ouvre("text:p");
    x.attr("text:style-name", m_auto.ajoute(s, QStringLiteral("P")));
    x.texte(titre.isValid() ? titre.text() : QStringLiteral("Sommaire"));
    x.ferme();
    x.ferme(); // index-title
    // When the contents are reached, m_titres counts the headings written before them. Counting on
    // from it gives each later heading the bookmark name bloc() will give it. Headings deeper than
    // level 2 are counted but not listed.
    int numero = m_titres;
    // lastPosition() + 1 is the first position after the contents frame.
    for (QTextBlock b = d.findBlock(m_s.sommaire->lastPosition() + 1); b.isValid(); b = b.next()) {
        const int niveau = b.blockFormat().headingLevel();
        if (niveau <= 0) continue;
        ++numero;
        if (niveau > 2) continue;
        const QString marque = QStringLiteral("__RefHeading__titre") + QString::number(numero);
        x.ouvre("text:p");
        x.attr("text:style-name", QStringLiteral("Contents_20_") + QString::number(niveau));
        x.ouvre("text:a");
        x.attr("xlink:type", "simple");
        x.attr("xlink:href", QStringLiteral("#") + marque);
        x.attr("text:style-name", "Index_20_Link");
        x.attr("text:visited-style-name", "Index_20_Link");
        // simplified() collapses line breaks and runs of blanks inside the heading to single
        // spaces.
        x.texte(b.text().simplified());
        // The tab jumps to the right tab stop of the Contents styles, drawn with a dotted leader.
        x.vide("text:tab");
        // A page reference to the heading's bookmark, which the word processor fills with the page
        // it lays the heading on.
        x.ouvre("text:bookmark-ref");
        x.attr("text:reference-format", "page");
        x.attr("text:ref-name", marque);
        x.ferme();
        x.ferme();
        x.ferme();
    }
    x.ferme(); // index-body
    x.ferme();
}

// Visits a frame's children in order. The contents frame becomes the index, tables become ODF
// tables, and other frames are flattened into their blocks. The first block reached here, at any
// depth of non-table frames, takes the cover page.
void Ecrivain::cadre(Xml& x, const QTextFrame* f) {
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* enfant = it.currentFrame()) {
            if (enfant == m_s.sommaire)
                sommaire(x);
            else if (const auto* t = qobject_cast<const QTextTable*>(enfant))
                tableau(x, t);
            else
                cadre(x, enfant);
            continue;
        }
        const QTextBlock b = it.currentBlock();
        if (b.blockNumber() == m_blocTitreSommaire) continue; // the contents' own title
        bloc(x, b, m_premier);
        m_premier = false;
    }
}

QByteArray Ecrivain::contenu() {
    // The first block inside the contents frame, then previous(), gives the block just before the
    // frame. If no block precedes it, the invalid block's number is -1.
    if (m_s.sommaire)
        m_blocTitreSommaire = m_s.sommaire->firstCursorPosition().block().previous().blockNumber();
    // The body first: its automatic styles are known once it is written.
    Xml corps;
    corps.ouvre("office:body");
    corps.ouvre("office:text");
    cadre(corps, m_s.document->rootFrame());
    corps.ferme();
    corps.ferme();
    QByteArray texte = corps.fin();
    // Drops the XML declaration of the body's own document, keeping only its elements for splicing
    // into the content part.
    texte = texte.mid(texte.indexOf("?>") + 2).trimmed();

    Xml x;
    x.ouvre("office:document-content");
    x.espaces();
    // Only fonts named by the automatic styles' text properties are declared, plus the two
    // declarePolices always adds.
    std::set<QString> familles;
    for (const Styles::Style& st : m_auto.liste)
        for (const auto& [k, v] : st.texte)
            if (k == QLatin1String("style:font-name")) familles.insert(v);
    declarePolices(x, familles);
    x.ouvre("office:automatic-styles");
    m_auto.ecrit(x);
    // Sect1 is the section style the contents refer to, marked as not editable.
    x.ouvre("style:style");
    x.attr("style:name", "Sect1");
    x.attr("style:family", "section");
    x.vide("style:section-properties");
    x.attr("style:editable", "false");
    x.ferme();
    x.ferme();
    x.ferme();
    QByteArray tout = x.fin();
    // The body goes just before the document's closing tag.
    const qsizetype fin = tout.lastIndexOf("</office:document-content>");
    // The root has child elements, so its closing tag is written in full and lastIndexOf finds it,
    // and the body goes in front of it.
    tout.insert(fin, texte);
    return tout;
}

// Writes the named styles the content part refers to. These are Standard, the heading styles,
// header, footer, the contents styles and the index link, plus the unnumbered outline, the two
// page layouts and the Standard and Couverture master pages.
QByteArray Ecrivain::styles() {
    Xml x;
    x.ouvre("office:document-styles");
    x.espaces();

    declarePolices(x, {});

    // The properties follow an element opened by vide(), so they become its attributes. An empty
    // parent or next-style string leaves that attribute out, and a level of 0 leaves out the
    // outline level.
    auto style = [&](const char* nom, const char* affiche, const char* parent, const char* suivant,
                     std::vector<std::pair<const char*, QString>> para,
                     std::vector<std::pair<const char*, QString>> texte, int niveau = 0) {
        x.ouvre("style:style");
        x.attr("style:name", nom);
        x.attr("style:display-name", affiche);
        x.attr("style:family", "paragraph");
        if (*parent) x.attr("style:parent-style-name", parent);
        if (*suivant) x.attr("style:next-style-name", suivant);
        if (niveau) x.attr("style:default-outline-level", QString::number(niveau));
        if (!para.empty()) {
            x.vide("style:paragraph-properties");
            for (const auto& [k, v] : para)
                x.attr(k, v);
        }
        if (!texte.empty()) {
            x.vide("style:text-properties");
            for (const auto& [k, v] : texte)
                x.attr(k, v);
        }
        x.ferme();
    };
    const QString bleu = QStringLiteral("#1c3a6e");
    const QString gris = QStringLiteral("#5a5a5a");
    const QString droite = cm(largeurTexte());

    x.ouvre("office:styles");
    // The body as the PDF sets it: Times New Roman 11, no widow or orphan line.
    x.ouvre("style:default-style");
    x.attr("style:family", "paragraph");
    x.vide("style:paragraph-properties");
    x.attr("fo:orphans", "2");
    x.attr("fo:widows", "2");
    x.attr("style:writing-mode", "lr-tb");
    x.vide("style:text-properties");
    x.attr("style:font-name", "Times New Roman");
    x.attr("fo:font-size", "11pt");
    x.attr("fo:language", "fr");
    x.attr("fo:country", "FR");
    x.ferme();
    style("Standard", "Standard", "", "", {}, {});
    style("Heading", "Heading", "Standard", "Standard", {{"fo:keep-with-next", QStringLiteral("always")}},
          {{"style:font-name", QStringLiteral("Arial")},
           {"fo:color", bleu},
           {"fo:font-weight", QStringLiteral("bold")}});
    // Spacing figures are pixel lengths times 0.75 in points, so 14 becomes "10.5pt".
    style("Heading_20_1", "Heading 1", "Heading", "Standard",
          {{"fo:margin-top", pt(0)}, {"fo:margin-bottom", pt(14 * 0.75)}}, {{"fo:font-size", pt(18)}}, 1);
    style("Heading_20_2", "Heading 2", "Heading", "Standard",
          {{"fo:margin-top", pt(14 * 0.75)}, {"fo:margin-bottom", pt(5 * 0.75)}},
          {{"fo:font-size", pt(12.5)}}, 2);
    style("Header", "Header", "Standard", "", {},
          {{"style:font-name", QStringLiteral("Arial")}, {"fo:font-size", pt(8.5)}, {"fo:color", gris}});
    style("Footer", "Footer", "Standard", "", {{"fo:text-align", QStringLiteral("center")}},
          {{"style:font-name", QStringLiteral("Arial")}, {"fo:font-size", pt(8.5)}, {"fo:color", gris}});
    style("Contents_20_Heading", "Contents Heading", "Heading_20_1", "", {}, {});
    for (int n = 1; n <= 2; ++n) {
        const QByteArray nom = "Contents_20_" + QByteArray::number(n);
        const QByteArray affiche = "Contents " + QByteArray::number(n);
        x.ouvre("style:style");
        x.attr("style:name", QString::fromLatin1(nom));
        x.attr("style:display-name", QString::fromLatin1(affiche));
        x.attr("style:family", "paragraph");
        x.attr("style:parent-style-name", "Standard");
        x.ouvre("style:paragraph-properties");
        // Second-level entries are indented 18 mm, and their right tab stop is 18 mm nearer to
        // match that indent.
        x.attr("fo:margin-left", n == 1 ? QStringLiteral("0cm") : cm(18));
        x.attr("fo:margin-top", pt(n == 1 ? 4 : 1));
        x.ouvre("style:tab-stops");
        x.vide("style:tab-stop");
        x.attr("style:position", n == 1 ? droite : cm(largeurTexte() - 18));
        x.attr("style:type", "right");
        x.attr("style:leader-style", "dotted");
        x.attr("style:leader-text", ".");
        x.ferme();
        x.ferme();
        x.vide("style:text-properties");
        x.attr("fo:font-size", pt(n == 1 ? 12 : 11));
        if (n == 1) x.attr("fo:font-weight", "bold");
        x.ferme();
    }
    // The contents' entries are links, printed as the rest of the contents.
    x.ouvre("style:style");
    x.attr("style:name", "Index_20_Link");
    x.attr("style:display-name", "Index Link");
    x.attr("style:family", "text");
    x.vide("style:text-properties");
    x.attr("fo:color", "#000000");
    x.attr("style:text-underline-style", "none");
    x.ferme();
    // Outline levels without numbering: the headings are the document's plan.
    x.ouvre("text:outline-style");
    x.attr("style:name", "Outline");
    for (int n = 1; n <= 10; ++n) {
        x.ouvre("text:outline-level-style");
        x.attr("text:level", QString::number(n));
        // An empty number format gives the outline levels no number before the headings.
        x.attr("style:num-format", "");
        x.ferme();
    }
    x.ferme();
    x.ferme(); // office:styles

    // The cover's page and the others': the same A4 text area, the header and footer in the margins.
    const double bord = 10 * Mm, espace = 3 * Mm;
    x.ouvre("office:automatic-styles");
    // Pass 0 writes the body pages' layout and pass 1 the cover's. The cover uses the source's top
    // and bottom margins. Body pages use 10 mm margins and give the rest to the header and footer:
    // with a 25 mm top margin, the header gets 12 mm minimum plus a 3 mm gap.
    for (int couverture = 0; couverture < 2; ++couverture) {
        x.ouvre("style:page-layout");
        x.attr("style:name", couverture ? "MiseEnPageCouverture" : "MiseEnPage");
        x.vide("style:page-layout-properties");
        x.attr("fo:page-width", "21cm");
        x.attr("fo:page-height", "29.7cm");
        x.attr("style:print-orientation", "portrait");
        x.attr("fo:margin-left", cm(m_s.margeGauche));
        x.attr("fo:margin-right", cm(m_s.margeDroite));
        x.attr("fo:margin-top", cm(couverture ? m_s.margeHaut : bord));
        x.attr("fo:margin-bottom", cm(couverture ? m_s.margeBas : bord));
        if (!couverture) {
            x.ouvre("style:header-style");
            x.vide("style:header-footer-properties");
            x.attr("fo:min-height", cm(m_s.margeHaut - bord - espace));
            x.attr("fo:margin-bottom", cm(espace));
            x.attr("fo:border-bottom", QStringLiteral("0.5pt solid #a0a0a0"));
            x.attr("style:dynamic-spacing", "false");
            x.ferme();
            x.ouvre("style:footer-style");
            x.vide("style:header-footer-properties");
            x.attr("fo:min-height", cm(m_s.margeBas - bord - espace));
            x.attr("fo:margin-top", cm(espace));
            x.attr("style:dynamic-spacing", "false");
            x.ferme();
        }
        x.ferme();
    }
    // The right tab stop at the text width pushes the logo against the right margin, after the
    // header text.
    x.ouvre("style:style");
    x.attr("style:name", "EnteteLigne");
    x.attr("style:family", "paragraph");
    x.attr("style:parent-style-name", "Header");
    x.ouvre("style:paragraph-properties");
    x.ouvre("style:tab-stops");
    x.vide("style:tab-stop");
    x.attr("style:position", droite);
    x.attr("style:type", "right");
    x.ferme();
    x.ferme();
    x.ferme();
    x.ferme(); // automatic styles

    x.ouvre("office:master-styles");
    x.ouvre("style:master-page");
    x.attr("style:name", "Standard");
    x.attr("style:page-layout-name", "MiseEnPage");
    x.ouvre("style:header");
    x.ouvre("text:p");
    x.attr("text:style-name", "EnteteLigne");
    x.texte(m_s.entete);
    const QString logo = m_logo;
    if (!logo.isEmpty()) {
        x.vide("text:tab");
        // About a line and a half high.
        const double h = 7 * Mm;
        // The logo is scaled to 7 mm high, with its width following its proportions. If that width
        // passes 40 mm, the width is capped and the height shrinks by the same ratio: a 1000×100
        // logo would be 70 mm wide, so it becomes 40 by 4 mm. max(1, …) keeps a zero height from
        // dividing by zero.
        const double l = h * m_s.logo.width() / std::max(1, m_s.logo.height());
        x.ouvre("draw:frame");
        x.attr("draw:name", "LogoEntete");
        x.attr("text:anchor-type", "as-char");
        x.attr("svg:width", cm(std::min(l, 40 * Mm)));
        x.attr("svg:height", cm(h * std::min(1.0, 40 * Mm / l)));
        x.ouvre("draw:image");
        x.attr("xlink:href", logo);
        x.attr("xlink:type", "simple");
        x.attr("xlink:show", "embed");
        x.attr("xlink:actuate", "onLoad");
        x.ferme();
        x.ferme();
    }
    x.ferme();
    x.ferme(); // header
    x.ouvre("style:footer");
    x.ouvre("text:p");
    x.attr("text:style-name", "Footer");
    x.texte(QStringLiteral("Page "));
    // Page-number and page-count fields, which the word processor fills as it lays out the pages.
    x.ouvre("text:page-number");
    x.attr("text:select-page", "current");
    x.texte(QStringLiteral("1"));
    x.ferme();
    x.texte(QStringLiteral(" / "));
    x.ouvre("text:page-count");
    x.texte(QStringLiteral("1"));
    x.ferme();
    x.ferme();
    x.ferme(); // footer
    x.ferme();
    // The cover master page, which bloc() assigns to the first paragraph. It uses the cover layout
    // with no header or footer and passes to Standard for the next page.
    x.vide("style:master-page");
    x.attr("style:name", "Couverture");
    x.attr("style:page-layout-name", "MiseEnPageCouverture");
    x.attr("style:next-style-name", "Standard");
    x.ferme(); // master styles
    x.ferme();
    return x.fin();
}

// Metadata: the generator's name, the source's title and French as the language.
QByteArray Ecrivain::meta() const {
    Xml x;
    x.ouvre("office:document-meta");
    x.espaces();
    x.ouvre("office:meta");
    x.ouvre("meta:generator");
    x.texte(QStringLiteral("Numérologie"));
    x.ferme();
    x.ouvre("dc:title");
    x.texte(m_s.titre);
    x.ferme();
    x.ouvre("dc:language");
    x.texte(QStringLiteral("fr-FR"));
    x.ferme();
    x.ferme();
    x.ferme();
    return x.fin();
}

// Lists the root with the document type and version, the three XML parts and each stored picture.
// The pictures come from the same m_images that ArchiveOdt adds to the archive.
QByteArray Ecrivain::manifeste() const {
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("manifest:manifest"));
    w.writeAttribute(QStringLiteral("xmlns:manifest"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    w.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    auto entree = [&](const QString& chemin, const QString& type) {
        w.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        w.writeAttribute(QStringLiteral("manifest:full-path"), chemin);
        if (chemin == QLatin1String("/"))
            w.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
        w.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entree(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    for (const char* p : {"content.xml", "styles.xml", "meta.xml"})
        entree(QLatin1String(p), QStringLiteral("text/xml"));
    for (const auto& [nom, png] : m_images)
        entree(nom, QStringLiteral("image/png"));
    w.writeEndElement();
    w.writeEndDocument();
    return octets;
}

// Deleters for the unique_ptrs: zip_discard drops an archive without writing it, and
// zip_source_free releases a source reference.
struct FermeZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct LibereSource {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

// Returns the archive's bytes, or an empty string with erreur set. Every part is built before
// libzip is called, and mimetype is added first.
std::string ArchiveOdt(const SourceOdt& source, std::string& erreur) {
    erreur.clear();
    if (!source.document) {
        erreur = "Aucun document à écrire";
        return {};
    }
    Ecrivain e(source);
    e.prepareImages();
    // Every part held until the archive is closed: libzip reads them then.
    std::vector<std::pair<std::string, QByteArray>> parties;
    parties.emplace_back("mimetype", QByteArrayLiteral("application/vnd.oasis.opendocument.text"));
    parties.emplace_back("content.xml", e.contenu());
    parties.emplace_back("styles.xml", e.styles());
    parties.emplace_back("meta.xml", e.meta());
    for (const auto& [nom, png] : e.images())
        parties.emplace_back(nom.toStdString(), png);
    parties.emplace_back("META-INF/manifest.xml", e.manifeste());

    // Sets erreur from the step's name and libzip's message, and returns the empty result.
    auto echec = [&](const char* quoi, zip_error_t* z) {
        erreur = std::string("Archive OpenDocument impossible (") + quoi + " : " +
                 (z ? zip_error_strerror(z) : "erreur inconnue") + ")";
        return std::string();
    };
    zip_error_t ze;
    zip_error_init(&ze);
    // An empty in-memory source that grows; zip_open_from_source with ZIP_TRUNCATE writes the new
    // archive into it.
    std::unique_ptr<zip_source_t, LibereSource> memoire(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!memoire) return echec("mémoire", &ze);
    zip_source_keep(memoire.get()); // kept past the archive's close, to read the bytes back
    zip_t* brut = zip_open_from_source(memoire.get(), ZIP_TRUNCATE, &ze);
    if (!brut) {
        zip_source_free(memoire.get()); // the reference the archive did not take
        return echec("ouverture", &ze);
    }
    std::unique_ptr<zip_t, FermeZip> archive(brut);
    for (const auto& [nom, octets] : parties) {
        // zip_source_buffer does not copy, and freep 0 leaves the bytes owned by the QByteArray.
        // So they must stay alive in parties until zip_close reads them.
        zip_source_t* s =
            zip_source_buffer(archive.get(), octets.constData(), zip_uint64_t(octets.size()), 0);
        if (!s) return echec(nom.c_str(), zip_get_error(archive.get()));
        const zip_int64_t i = zip_file_add(archive.get(), nom.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // After a failed add, the source is still ours and is freed here; after a successful
            // add, the archive owns it.
            zip_source_free(s);
            return echec(nom.c_str(), zip_get_error(archive.get()));
        }
        // The type first and as is, for the readers that look at the archive's first bytes; pictures are
        // already compressed.
        const bool tel = nom == "mimetype" || nom.rfind("Pictures/", 0) == 0;
        // Other parts are deflated at level 6.
        if (zip_set_file_compression(archive.get(), zip_uint64_t(i), tel ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     tel ? 0 : 6) < 0)
            return echec(nom.c_str(), zip_get_error(archive.get()));
    }
    // zip_close writes everything into the memory source and frees the archive on success, so the
    // unique_ptr gives it up. On failure the archive is still open, and its deleter discards it.
    if (zip_close(archive.get()) < 0) return echec("fermeture", zip_get_error(archive.get()));
    archive.release();

    // The kept source now holds the finished archive: stat gives its size, then it is opened and
    // read back whole.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(memoire.get(), &st) < 0 || !(st.valid & ZIP_STAT_SIZE) ||
        zip_source_open(memoire.get()) < 0)
        return echec("lecture", zip_source_error(memoire.get()));
    std::string octets(st.size, '\0');
    const zip_int64_t lus = zip_source_read(memoire.get(), octets.data(), st.size);
    zip_source_close(memoire.get());
    // A short read counts as a failure just like an error.
    if (lus < 0 || zip_uint64_t(lus) != st.size) return echec("lecture", zip_source_error(memoire.get()));
    return octets;
}

} // namespace num
