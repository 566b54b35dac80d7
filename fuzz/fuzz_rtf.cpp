// RTF of any bytes into a text document, written out as RTF and read again: the second document must hold
// the same text in the same character formats. Slow (a document per input); the reader alone is
// fuzz_rtf_lecteur.
#include "Commun.h"

#include "texts/DocumentRtf.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The text with, for each character, the formats the writer promises to keep.
std::vector<std::pair<QChar, QString>> resume(const QTextDocument& document) {
    // Flattens the document into one pair per character, so two documents compare equal however
    // their fragments are split.
    std::vector<std::pair<QChar, QString>> r;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // Four flags then the colour name: bold italic red text gives "gi-- #ff0000".
            const QString format = QStringLiteral("%1%2%3%4 %5")
                                       .arg(c.fontWeight() >= QFont::Bold ? 'g' : '-')
                                       .arg(c.fontItalic() ? 'i' : '-')
                                       .arg(c.fontUnderline() ? 's' : '-')
                                       .arg(c.fontStrikeOut() ? 'b' : '-')
                                       .arg(c.foreground().color().name());
            // Every character of a fragment takes that fragment's format string.
            for (const QChar ch : f.text())
                r.emplace_back(ch, format);
        }
        // A newline with an empty format closes each block, so the block count must also match.
        r.emplace_back(QChar('\n'), QString());
    }
    return r;
}

} // namespace

// Runs once before any input; the offscreen platform must be set before the GUI application is
// made, and the static object keeps it alive for the whole run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view rtf(reinterpret_cast<const char*>(donnees), taille);
    QTextDocument premier;
    num::ChargeRtf(premier, rtf);
    const std::string ecrit = num::EcritRtf(premier);
    QTextDocument second;
    num::ChargeRtf(second, ecrit);
    const QString a = premier.toPlainText(), b = second.toPlainText();
    // Before the check aborts, i is moved to the first differing position so the mismatch can be
    // shown.
    if (a != b) {
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        // Prints the code points from three before to three after the difference in each text.
        for (qsizetype k = std::max<qsizetype>(0, i - 3); k < std::min(a.size(), i + 4); ++k)
            std::fprintf(stderr, "U+%04X ", a[k].unicode());
        std::fprintf(stderr, "| ");
        for (qsizetype k = std::max<qsizetype>(0, i - 3); k < std::min(b.size(), i + 4); ++k)
            std::fprintf(stderr, "U+%04X ", b[k].unicode());
        // Prints 60-character excerpts starting 20 before the difference, and the first 3000 bytes
        // of the written RTF.
        std::fprintf(stderr, "à la position %lld :\n  lu    : %s\n  relu  : %s\n  écrit : %s\n",
                     static_cast<long long>(i), qPrintable(a.mid(std::max<qsizetype>(0, i - 20), 60)),
                     qPrintable(b.mid(std::max<qsizetype>(0, i - 20), 60)), ecrit.substr(0, 3000).c_str());
    }
    fuzz::Exige(a == b, "texte relu identique");
    // Formats are compared only once the plain texts have matched.
    fuzz::Exige(resume(premier) == resume(second), "formats relus identiques");
    return 0;
}
