/*
 * Turns the engine's raw captions and values into French as a client's document prints it. It
 * writes dates and months out, handles the elision before a name and lower-cases month names
 * inside a sentence. valeur rewrites a bare "month/year" and capitalized months, then hands the
 * result to client. client applies a fixed sequence of regular-expression and literal rewrites,
 * some of which rely on running before others. The month names come from one shared French locale;
 * the patterns are built once, as function statics.
 */
#include "texts/RapportTypographie.h"

#include "calc/Calendrier.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

namespace num::typo {
namespace {

const QLocale& fr() {
    // Built on the first call and shared by every later one.
    static const QLocale l(QLocale::French, QLocale::France);
    return l;
}

QString nomDuMois(int32_t m) {
    // A month outside 1 to 12 is clamped, so 0 reads as January and 13 as December, instead of
    // being passed to the locale unchecked.
    return fr().monthName(std::clamp(m, 1, 12));
}

// A name starting with a vowel or a mute h takes the elision.
bool elide(const QString& nom) {
    if (nom.isEmpty()) return false;
    // Decomposition splits an accented letter into its base letter and its accent, so "Élise" is
    // tested on "E" and counts as a vowel.
    const QString sans = nom.left(2).normalized(QString::NormalizationForm_D);
    const QChar c = sans.isEmpty() ? QChar() : sans[0].toLower();
    if (QStringLiteral("aeiouy").contains(c)) return true;
    // Every h followed by a vowel (accented or not) takes the elision: "Hélène" gives 'h' then
    // "é", whose base 'e' is a vowel.
    if (c == QLatin1Char('h') && nom.size() > 1) {
        const QString suite = nom.mid(1, 1).normalized(QString::NormalizationForm_D).toLower();
        return !suite.isEmpty() && QStringLiteral("aeiouy").contains(suite[0]);
    }
    return false;
}

const QString& moisRegex() {
    // Only the capitalized forms, as the engine writes them; the single group is what the callers
    // read as captured(1).
    static const QString r = QStringLiteral(
        "(Janvier|Février|Mars|Avril|Mai|Juin|Juillet|Août|Septembre|Octobre|Novembre|Décembre)");
    return r;
}

} // namespace

QString date(int32_t jour, int32_t mois, int32_t annee) {
    // date(1, 3, 2010) gives "1er mars 2010"; every other day is written as its plain number.
    return (jour == 1 ? QStringLiteral("1er") : QString::number(jour)) + QLatin1Char(' ') + nomDuMois(mois) +
           QLatin1Char(' ') + QString::number(annee);
}

QString dateAvecJour(int32_t jour, int32_t m, int32_t annee) {
    const QString j = QString::fromStdString(NomDuJour(NumeroJour(jour, m, annee))).toLower();
    return j + QLatin1Char(' ') + date(jour, m, annee);
}

QString mois(int32_t m, int32_t annee) {
    return nomDuMois(m) + QLatin1Char(' ') + QString::number(annee);
}

QString jourCourt(const QString& court) {
    static const std::array<std::pair<const char*, const char*>, 7> jours = {{{"di", "dimanche"},
                                                                             {"lu", "lundi"},
                                                                             {"ma", "mardi"},
                                                                             {"me", "mercredi"},
                                                                             {"je", "jeudi"},
                                                                             {"ve", "vendredi"},
                                                                             {"sa", "samedi"}}};
    const QString t = court.simplified();
    const qsizetype blanc = t.indexOf(QLatin1Char(' '));
    // Only a two-letter word followed by a space is a short day: after simplified(), "di 6" has
    // its first space at index 2 and becomes "dimanche" + " 6".
    if (blanc != 2) return t;
    for (const auto& [c, l] : jours)
        if (t.startsWith(QLatin1String(c))) return QLatin1String(l) + t.mid(2);
    return t;
}

QString de(const QString& nom) {
    return (elide(nom) ? QStringLiteral("d'") : QStringLiteral("de ")) + nom;
}

QString que(const QString& nom) {
    return (elide(nom) ? QStringLiteral("qu'") : QStringLiteral("que ")) + nom;
}

QString valeur(const QString& v) {
    static const QRegularExpression moisAnnee(QStringLiteral("^(\\d{1,2})/(\\d{3,4})$"));
    // "8/2026" alone becomes "août 2026"; "13/2026" fails the month check and goes on to the
    // general rewrite.
    if (const auto m = moisAnnee.match(v); m.hasMatch()) {
        const int mo = m.captured(1).toInt();
        if (mo >= 1 && mo <= 12) return mois(mo, m.captured(2).toInt());
    }
    static const QRegularExpression nomMois(moisRegex());
    QString t = v;
    // Each replacement keeps the length of the month name, so capturedEnd of the old match is
    // still the right place to resume.
    for (auto m = nomMois.match(t); m.hasMatch(); m = nomMois.match(t, m.capturedEnd()))
        t.replace(m.capturedStart(), m.capturedLength(), m.captured(1).toLower());
    return client(t);
}

QString client(const QString& texte) {
    QString t = texte;
    if (t.isEmpty()) return t;
    // The mark the study pages set between given names and surname.
    if (t == QLatin1String("*")) return {};
    static const QRegularExpression dateBarres(QStringLiteral("\\b(\\d{1,2}) / (\\d{1,2}) / (\\d{3,4})\\b"));
    static const QRegularExpression moisAnnee(QStringLiteral("\\((\\d{1,2})/(\\d{3,4})\\)"));
    static const QRegularExpression moisDansPhrase(QStringLiteral("(?<=[\\p{L}\\d,] )") + moisRegex() +
                                                   QStringLiteral("\\b"));
    static const QRegularExpression rang(QStringLiteral("\\b(\\d+)me\\b"));
    static const QRegularExpression finDeVie(QStringLiteral("\\s*[–-]\\s*\\(fin de la vie\\)"));
    static const QRegularExpression finSeule(QStringLiteral("\\(fin de la vie\\)"));
    static const QRegularExpression elisionDe(QStringLiteral("\\b(de|que) (?=[AEIOUYÉÈÊÂÎÔÛ]|H[aeiouyéèêâîôû])"));
    static const QRegularExpression premier(QStringLiteral("\\b1 (?=") + moisRegex() +
                                            QStringLiteral("|janvier|février|mars|avril|mai|juin|juillet|"
                                                           "août|septembre|octobre|novembre|décembre)"));

    // Dates written with slashes: "23 / 8 / 1974" -> "23 août 1974".
    for (auto m = dateBarres.match(t); m.hasMatch(); m = dateBarres.match(t, m.capturedStart())) {
        const int mo = m.captured(2).toInt();
        // The first slashed date whose middle number is outside 1 to 12 ends this pass, so it and
        // any later slashed date stay as written.
        if (mo < 1 || mo > 12) break;
        t.replace(m.capturedStart(), m.capturedLength(),
                  date(m.captured(1).toInt(), mo, m.captured(3).toInt()));
    }
    // Resuming one character after the match start moves past a parenthesis whose month is
    // invalid, so the "continue" cannot loop forever.
    for (auto m = moisAnnee.match(t); m.hasMatch(); m = moisAnnee.match(t, m.capturedStart() + 1)) {
        const int mo = m.captured(1).toInt();
        if (mo < 1 || mo > 12) continue;
        t.replace(m.capturedStart(), m.capturedLength(),
                  QLatin1Char('(') + mois(mo, m.captured(2).toInt()) + QLatin1Char(')'));
    }
    // A non-breaking space goes before the colon, as French typography sets it.
    t.replace(QStringLiteral("né(e) le "), QStringLiteral("date de naissance\u00a0: "));
    // The whole phrase is rewritten before the general "\bEtude" rule; otherwise that rule would
    // make it "Étude de la Naissance" and this literal would no longer match.
    t.replace(QStringLiteral("Etude de la Naissance"), QStringLiteral("Étude de la naissance"));
    t.replace(QStringLiteral("(Age :"), QStringLiteral("(Âge :"));
    // The lookbehind requires a letter, digit or comma and a space before the month, so a month
    // opening the text keeps its capital while "le 6 Décembre" becomes "le 6 décembre".
    for (auto m = moisDansPhrase.match(t); m.hasMatch(); m = moisDansPhrase.match(t, m.capturedEnd()))
        t.replace(m.capturedStart(), m.capturedLength(), m.captured(1).toLower());
    // Both cases are listed because a month may still be capitalized at the start of the text: "1
    // Mars" and "1 mars" both become "1er …".
    t.replace(premier, QStringLiteral("1er "));
    t.replace(rang, QStringLiteral("\\1e"));
    // The form with a dash runs first; if the bare form ran first, "– (fin de la vie)" would leave
    // a stray dash before the new words.
    t.replace(finDeVie, QStringLiteral(", jusqu'au terme de la vie"));
    t.replace(finSeule, QStringLiteral("jusqu'au terme de la vie"));
    t.replace(QStringLiteral("Thème Natal"), QStringLiteral("Thème natal"));
    static const QRegularExpression etude(QStringLiteral("\\bEtude"));
    t.replace(etude, QStringLiteral("Étude"));
    t.replace(QStringLiteral(" * "), QStringLiteral(" "));
    // Only "de" or "que" before a capital vowel or H plus vowel is elided, so "de Anne" becomes
    // "d'Anne" and common words after "de" are left alone.
    for (auto m = elisionDe.match(t); m.hasMatch(); m = elisionDe.match(t, m.capturedStart() + 3))
        t.replace(m.capturedStart(), m.capturedLength(), m.captured(1) == QLatin1String("de") ? "d'" : "qu'");
    return t;
}

} // namespace num::typo
