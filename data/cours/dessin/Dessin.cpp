/*
 * Turns a UTF-8 text description of course pictures into PNG fiches. lireDescription splits the
 * file into images opened by "@@ NN". Each image holds elements that either take their text on the
 * same line (titre, texte, note, chaine) or take the pipe-separated rows that follow (grille,
 * grille2, frise). Any error empties the result and sets a "path:line: reason" message.
 * enregistrer draws one image with dessiner at double scale on a tall sheet, crops the sheet to
 * its non-white pixels, fits the crop into a fixed 1200 × 700 frame with a border, and saves it as
 * "FICHE NN.png".
 */
#include "Dessin.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace dessin {

namespace {

// Natural page width and margin. kHauteur is only the height of the final frame; the drawing
// itself may run taller.
constexpr int kLargeur = 1200;
constexpr int kHauteur = 700;
constexpr int kMarge = 40;

// kSurligne fills cells whose text starts with '*'. kMaitre colours the master numbers in a
// chaine.
const QColor kEncre(20, 20, 20);
const QColor kTitre(28, 58, 110);
const QColor kEntete(219, 229, 241);
const QColor kSurligne(253, 233, 200);
const QColor kTrait(110, 125, 150);
const QColor kMaitre(150, 30, 30);

// Sizes are in pixels, so text scales only with the painter's transform.
QFont police(int taille, bool gras = false, bool italique = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(taille);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

// Example: "a | b |c" gives ["a", "b", "c"]. A trailing '|' adds an empty last cell.
QStringList cellules(const QString& ligne) {
    QStringList c = ligne.split(QLatin1Char('|'));
    for (auto& s : c)
        s = s.trimmed();
    return c;
}

// Draws the picture from the top at natural size and returns the height used.
int dessiner(QPainter& p, const Image& image) {
    // y is the running top of the next element. Each branch below advances it by that element's
    // height.
    int y = kMarge;
    const int largeurUtile = kLargeur - 2 * kMarge;
    for (const auto& e : image.elements) {
        // A 52-pixel title band, then a rule 6 pixels below it, inset 200 pixels from each margin,
        // then 28 pixels of space.
        if (e.genre == QLatin1String("titre")) {
            p.setFont(police(38, true));
            p.setPen(kTitre);
            const QRect r(kMarge, y, largeurUtile, 52);
            p.drawText(r, Qt::AlignCenter, e.texte);
            y += 52;
            p.setPen(QPen(kTitre, 3));
            p.drawLine(kMarge + 200, y + 6, kLargeur - kMarge - 200, y + 6);
            y += 28;
        } else if (e.genre == QLatin1String("texte")) {
            p.setFont(police(26));
            p.setPen(kEncre);
            // The wrapped height is measured in a 2000-pixel-tall box before drawing, so y
            // advances by exactly the text's height plus the gap.
            const QRect r = p.boundingRect(QRect(kMarge, y, largeurUtile, 2000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, e.texte);
            p.drawText(QRect(kMarge, y, largeurUtile, r.height()), Qt::AlignHCenter | Qt::TextWordWrap,
                       e.texte);
            y += r.height() + 14;
        } else if (e.genre == QLatin1String("note")) {
            p.setFont(police(21, false, true));
            p.setPen(kTrait.darker(130));
            const QRect r = p.boundingRect(QRect(kMarge, y, largeurUtile, 2000),
                                           Qt::AlignHCenter | Qt::TextWordWrap, e.texte);
            p.drawText(QRect(kMarge, y, largeurUtile, r.height()), Qt::AlignHCenter | Qt::TextWordWrap,
                       e.texte);
            y += r.height() + 12;
        } else if (e.genre == QLatin1String("chaine")) {
            // "= 74 = 11 = 2": every value after "=", the masters marked, the last one bold.
            const QStringList valeurs = e.texte.split(QLatin1Char('='), Qt::SkipEmptyParts);
            const QFont normal = police(44);
            QFont gras = police(44, true);
            QFont maitre = gras;
            maitre.setUnderline(true);
            int total = 0;
            std::vector<std::pair<QString, QFont>> morceaux;
            for (int i = 0; i < valeurs.size(); ++i) {
                const QString v = valeurs[i].trimmed();
                morceaux.emplace_back(QStringLiteral(" = "), normal);
                const bool estMaitre = v == QLatin1String("11") || v == QLatin1String("22");
                const bool dernier = i + 1 == valeurs.size();
                morceaux.emplace_back(v, estMaitre ? maitre : (dernier ? gras : normal));
            }
            // The total advance is measured first so the chain can be centred: x starts at (1200 −
            // total) / 2.
            for (const auto& [t, f] : morceaux)
                total += QFontMetrics(f).horizontalAdvance(t);
            int x = (kLargeur - total) / 2;
            for (const auto& [t, f] : morceaux) {
                p.setFont(f);
                // Only the master font is underlined, so the underline flag picks the red pen.
                p.setPen(f.underline() ? kMaitre : kEncre);
                p.drawText(x, y + 50, t);
                x += QFontMetrics(f).horizontalAdvance(t);
            }
            y += 76;
        } else if (e.genre.startsWith(QLatin1String("grille"))) {
            // grille2 makes the first column a header as well as the first row.
            const bool premiereColonne = e.genre == QLatin1String("grille2");
            int colonnes = 0;
            for (const auto& l : e.lignes)
                colonnes = std::max(colonnes, static_cast<int>(l.size()));
            // A grid with no rows draws nothing and leaves y unchanged.
            if (colonnes == 0) continue;
            // Tables wider than 16 columns get shorter rows, a smaller font and tighter padding.
            const int hauteurLigne = colonnes > 16 ? 30 : 44;
            const int taille = colonnes > 16 ? 17 : (colonnes > 10 ? 20 : 24);
            // Each column as wide as its longest text, the whole table shrunk to the page if needed.
            std::vector<int> largeurs(colonnes, 0);
            {
                // Widths are measured in bold, the weight of headers and starred cells, with the
                // '*' left out, plus 12 or 36 pixels of padding.
                const QFontMetrics fm(police(taille, true));
                for (const auto& l : e.lignes)
                    for (int c = 0; c < l.size(); ++c) {
                        QString t = l[c];
                        if (t.startsWith(QLatin1Char('*'))) t.remove(0, 1);
                        largeurs[c] =
                            std::max(largeurs[c], fm.horizontalAdvance(t) + (colonnes > 16 ? 12 : 36));
                    }
            }
            // Each width is first raised to its minimum of 28 or 70 pixels.
            int somme = 0;
            for (auto& w : largeurs)
                somme += (w = std::max(w, colonnes > 16 ? 28 : 70));
            // Proportional shrink. Example: widths 600, 600 and 200 sum to 1400, over 1120, and
            // become 480, 480 and 160. somme takes the truncated total so that centring uses the
            // real width.
            if (somme > largeurUtile) {
                int total = 0;
                for (auto& w : largeurs)
                    total += (w = w * largeurUtile / somme);
                somme = total;
            }
            const int x0 = (kLargeur - somme) / 2;
            for (int r = 0; r < static_cast<int>(e.lignes.size()); ++r) {
                int x = x0;
                for (int c = 0; c < colonnes; ++c) {
                    const int w = largeurs[c];
                    // Rows shorter than the widest one are padded with empty cells.
                    QString t = c < e.lignes[r].size() ? e.lignes[r][c] : QString();
                    const bool entete = r == 0 || (premiereColonne && c == 0);
                    const bool surligne = t.startsWith(QLatin1Char('*'));
                    if (surligne) t.remove(0, 1);
                    const QRect cellule(x, y, w, hauteurLigne);
                    p.fillRect(cellule, surligne ? kSurligne : (entete ? kEntete : Qt::white));
                    p.setPen(QPen(kTrait, 1.5));
                    p.drawRect(cellule);
                    // Long texts shrink to their cell rather than spill over the next one.
                    QFont f = police(taille, entete || surligne);
                    // The font shrinks one pixel at a time, down to 10, until the text fits with 4
                    // pixels free on each side. At 10 it is drawn as it is.
                    while (f.pixelSize() > 10 && QFontMetrics(f).horizontalAdvance(t) > w - 8)
                        f.setPixelSize(f.pixelSize() - 1);
                    p.setFont(f);
                    p.setPen(entete ? kTitre : kEncre);
                    p.drawText(cellule, Qt::AlignCenter, t);
                    x += w;
                }
                y += hauteurLigne;
            }
            y += 18;
        } else if (e.genre == QLatin1String("frise") && e.lignes.size() == 2) {
            const QStringList& bornes = e.lignes[0];
            const QStringList& periodes = e.lignes[1];
            // n is at least 1, so w never divides by zero when there are no periods.
            const int n = std::max<int>(1, static_cast<int>(periodes.size()));
            const int w = largeurUtile / n;
            const int yBarre = y + 50;
            for (int i = 0; i < n; ++i) {
                const QRect seg(kMarge + i * w, yBarre, w, 46);
                p.fillRect(seg, i % 2 ? kEntete : kSurligne);
                p.setPen(QPen(kTrait, 1.5));
                p.drawRect(seg);
                p.setFont(police(22, true));
                p.setPen(kEncre);
                if (i < periodes.size()) p.drawText(seg, Qt::AlignCenter, periodes[i]);
            }
            p.setFont(police(19));
            for (int i = 0; i < bornes.size(); ++i) {
                // Boundaries sit at period edges, clamped to the right end. Example with 3
                // periods: w = 373, ticks at x = 40, 413, 786 and 1159.
                const int x = kMarge + std::min(i, n) * w;
                p.setPen(QPen(kTitre, 3));
                p.drawLine(x, yBarre - 10, x, yBarre + 56);
                const QRect r(x - 90, y + 8, 180, 30);
                // Each 180-pixel label is centred on its tick but clamped to 0..1020, so it stays
                // on the page.
                int gauche = std::clamp(r.left(), 0, kLargeur - 180);
                p.setPen(kTitre);
                p.drawText(QRect(gauche, r.top(), 180, 30), Qt::AlignCenter, bornes[i]);
            }
            y += 120;
        }
    }
    // The bottom margin is added, less 10. enregistrer uses this height to limit its crop scan.
    return y + kMarge - 10;
}

} // namespace

std::vector<Image> lireDescription(const QString& chemin, QString& erreur) {
    std::vector<Image> images;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erreur = chemin + QStringLiteral(": lecture impossible");
        return {};
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int numeroLigne = 0;
    Element* enCours = nullptr; // the grid or timeline that takes the following lines
    // Clears the images collected so far and returns the empty list, with the error tied to the
    // current line.
    auto faute = [&](const QString& pourquoi) {
        erreur = QStringLiteral("%1:%2: %3").arg(chemin).arg(numeroLigne).arg(pourquoi);
        images.clear();
        return images;
    };
    static const QRegularExpression numero(QStringLiteral("^[0-9]{2}$"));
    while (!in.atEnd()) {
        const QString ligne = in.readLine();
        ++numeroLigne;
        const QString t = ligne.trimmed();
        // Comment lines are skipped without closing an open table.
        if (t.startsWith(QLatin1String("//"))) continue;
        // A blank line closes the current table.
        if (t.isEmpty()) {
            enCours = nullptr;
            continue;
        }
        // A block number must be exactly two digits and must not repeat. Its line number is kept
        // for the checks after the loop.
        if (t.startsWith(QLatin1String("@@ "))) {
            const QString n = t.mid(3).trimmed();
            if (!numero.match(n).hasMatch())
                return faute(QStringLiteral("numéro d'image attendu sur deux chiffres"));
            for (const auto& i : images)
                if (i.numero == n) return faute(QStringLiteral("image en double : ") + n);
            images.push_back(Image{n, {}, numeroLigne});
            enCours = nullptr;
            continue;
        }
        if (images.empty()) continue; // comment before the first block
        auto& image = images.back();
        const int blanc = t.indexOf(QLatin1Char(' '));
        const QString mot = blanc < 0 ? t : t.left(blanc);
        const QString reste = blanc < 0 ? QString() : t.mid(blanc + 1).trimmed();
        static const QStringList motsCles{QStringLiteral("titre"),  QStringLiteral("texte"),
                                          QStringLiteral("note"),   QStringLiteral("chaine"),
                                          QStringLiteral("grille"), QStringLiteral("grille2"),
                                          QStringLiteral("frise")};
        // A table runs up to a blank line or to the next element.
        if (enCours && motsCles.contains(mot)) enCours = nullptr;
        if (enCours) {
            enCours->lignes.push_back(cellules(t));
            // A timeline closes itself after its second row. A third row is then read as an
            // element and fails unless it starts with a keyword.
            if (enCours->genre == QLatin1String("frise") && enCours->lignes.size() == 2) enCours = nullptr;
            continue;
        }
        if (mot == QLatin1String("titre") || mot == QLatin1String("texte") || mot == QLatin1String("note") ||
            mot == QLatin1String("chaine")) {
            // Single-line elements need text after the keyword. "titre" alone is an error.
            if (reste.isEmpty()) return faute(mot + QStringLiteral(" sans texte"));
            image.elements.push_back(Element{mot, reste, {}});
        } else if (mot == QLatin1String("grille") || mot == QLatin1String("grille2") ||
                   mot == QLatin1String("frise")) {
            image.elements.push_back(Element{mot, {}, {}});
            enCours = &image.elements.back();
        } else {
            return faute(QStringLiteral("élément inconnu : ") + mot);
        }
    }
    // Checks made after reading report the "@@" line of the block at fault: a block without
    // elements, or a timeline that did not get both of its rows.
    for (const auto& i : images) {
        if (i.elements.empty()) {
            numeroLigne = i.ligneSource;
            return faute(QStringLiteral("image vide"));
        }
        for (const auto& e : i.elements)
            if (e.genre == QLatin1String("frise") && e.lignes.size() != 2) {
                numeroLigne = i.ligneSource;
                return faute(QStringLiteral("une frise prend deux lignes : bornes, puis périodes"));
            }
    }
    return images;
}

bool enregistrer(const Image& image, const QString& dossier, QString& erreur) {
    // Drawn at twice the natural size on a tall sheet, cropped to what was drawn, then fitted into
    // the fixed landscape frame of the fiche tab: small diagrams grow, large ones shrink, all crisp.
    constexpr int kEchelle = 2;
    // The sheet is 2400 × 8000 pixels. With the ×2 scale, anything drawn below 4000 natural pixels
    // falls off it.
    QImage feuille(kLargeur * kEchelle, 4000 * kEchelle, QImage::Format_RGB32);
    feuille.fill(Qt::white);
    int hauteur = 0;
    {
        QPainter p(&feuille);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(kEchelle, kEchelle);
        // dessiner's height is doubled to sheet pixels and capped at the sheet's height.
        hauteur = std::min(dessiner(p, image) * kEchelle, feuille.height());
    }
    // The bounds start inverted. An all-white drawing leaves droite < gauche, and the frame is
    // then saved with only its border.
    int gauche = feuille.width(), droite = 0, haut = hauteur, bas = 0;
    const QRgb blanc = qRgb(255, 255, 255);
    for (int y = 0; y < hauteur; ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(feuille.constScanLine(y));
        for (int x = 0; x < feuille.width(); ++x)
            if (ligne[x] != blanc) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    }
    QImage finale(kLargeur, kHauteur, QImage::Format_RGB32);
    finale.fill(Qt::white);
    if (droite >= gauche && bas >= haut) {
        const QImage utile = feuille.copy(gauche, haut, droite - gauche + 1, bas - haut + 1);
        // Room of 1120 × 620 pixels inside the margins.
        const QSize place(kLargeur - 2 * kMarge, kHauteur - 2 * kMarge);
        QSize taille = utile.size().scaled(place, Qt::KeepAspectRatio);
        // No more than the drawing's own twice-size resolution.
        if (taille.width() > utile.width()) taille = utile.size();
        const QImage ajustee = utile.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(&finale);
        p.drawImage((kLargeur - ajustee.width()) / 2, (kHauteur - ajustee.height()) / 2, ajustee);
    }
    {
        // The border is painted after the picture, so it stays on top of it.
        QPainter p(&finale);
        p.setPen(QPen(kTrait, 2));
        p.drawRect(1, 1, kLargeur - 3, kHauteur - 3);
    }
    // The result of mkpath is not checked. A missing folder shows up as the save failure below.
    QDir().mkpath(dossier);
    const QString chemin = QDir(dossier).filePath(QStringLiteral("FICHE %1.png").arg(image.numero));
    if (!finale.save(chemin, "PNG")) {
        erreur = chemin + QStringLiteral(": écriture impossible");
        return false;
    }
    return true;
}

} // namespace dessin
