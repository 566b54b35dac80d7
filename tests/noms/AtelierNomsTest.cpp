/*
 * Checks the name workbench model against the command-line tool. Each test builds an AtelierNoms
 * from VarianteNom values through the helpers below, then reads its ColonneNoms, verdicts and
 * checks. The first test writes each variant's chart to a .num file and runs the tool's nombres
 * command on it, so the columns must match what the chart reader computes. The last test runs the
 * noms command and compares its JSON with the same model. The tool runs through lance, whose exit
 * code, output and error text are read separately.
 */
#include "texts/AtelierNoms.h"
#include "calc/Cp1252.h"
#include "files/CodecTheme.h"
#include "tests/cli/Outil.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using num::Accord;
using num::AtelierNoms;
using num::ColonneNoms;
using num::VarianteNom;

namespace {

// Builds a person variant: the given names fill the prenoms slots from the first, and any slot not
// given keeps its default value, so personne("X") has a surname alone.
VarianteNom personne(std::string nom, std::vector<std::string> prenoms = {}) {
    VarianteNom v;
    v.nom = std::move(nom);
    for (std::size_t k = 0; k < prenoms.size(); ++k)
        v.prenoms[k] = prenoms[k];
    return v;
}

// Builds a company variant, with a name and no given names; the tests below expect such a variant
// to have no initials and no Actif number.
VarianteNom societe(std::string nom) {
    VarianteNom v;
    v.societe = true;
    v.nom = std::move(nom);
    return v;
}

// Accents, ligatures, hyphens and apostrophes, a company, and a variant not typed yet.
const std::vector<VarianteNom> Table = {
    personne("Bérard-Lemoine", {"Hélène", "Marie"}),
    personne("Œdipe", {"Lætitia"}),
    personne("L'Hôte", {"Jean-Baptiste", "Éloi"}),
    personne("de la Tour", {"Zoé"}),
    societe("Cœur & Œuvres SA"),
    VarianteNom{},
    personne("Nguyen", {"Thi-Maï", "Anh"}),
};

// Every model here starts from the same birth date and the program folder's short-text base, so
// all share one life path (11 below) and their short lines can be compared.
AtelierNoms atelier(const std::vector<VarianteNom>& v) {
    AtelierNoms a;
    a.setBaseCourte(std::string(NUM_PROGRAM_DIR) + "Textes.Rtf");
    a.setNaissance(17, 8, 1975);
    a.setVariantes(v);
    return a;
}

} // namespace

// Each variant is the chart `numerologie nombres` would read: the same numbers, to the last capture.
TEST(AtelierNoms, ColumnsAreTheNumbersOfTheSameChart) {
    const AtelierNoms a = atelier(Table);
    // There is one column per variant, the empty one included, so column i always answers to
    // Table[i].
    ASSERT_EQ(a.colonnes().size(), Table.size());
    const std::string dossier = numtest::makeTempDir("atelier");
    for (std::size_t i = 0; i < Table.size(); ++i) {
        const ColonneNoms& c = a.colonnes()[i];
        SCOPED_TRACE(Table[i].libelle());
        // A variant not typed yet gets a column that is never calculated, and nothing is written
        // or run for it.
        if (Table[i].vide()) {
            EXPECT_FALSE(c.calculee);
            continue;
        }
        ASSERT_TRUE(c.calculee);
        // fiche(i) turns the variant into a chart with the model's birth date; once written and
        // read back by the tool, it must give the numbers the column shows.
        num::FicheTheme f = a.fiche(static_cast<int>(i));
        const std::string chemin = dossier + std::to_string(i) + ".num";
        ASSERT_TRUE(num::EcritFichierTheme(chemin, f));
        const Resultat r = lance({"nombres", chemin});
        ASSERT_EQ(r.code, 0) << r.erreurs;
        const json j = json::parse(r.sortie);
        const json& n = j["Natal"];
        // The tool reports a company with Genre -1 and a person with 0.
        EXPECT_EQ(j["Genre"], Table[i].societe ? -1 : 0);
        EXPECT_EQ(j["Noms"][0], Table[i].nom);
        EXPECT_EQ(n["Total0"], c.hereditaire.brut);
        // Actif is absent for a company and the tool then writes 0 for Total1, so the column's raw
        // value is compared only when present.
        EXPECT_EQ(n["Total1"], c.actif.present ? c.actif.brut : 0);
        EXPECT_EQ(n["Expression"], c.expression.brut);
        EXPECT_EQ(n["Voyelles"], c.intime.brut);
        EXPECT_EQ(n["Consonnes"], c.realisation.brut);
        EXPECT_EQ(n["NombreCosmique"], c.cosmique.valeur);
        EXPECT_EQ(n["CheminDeVie"][0], a.chemin().cv);
        // Inclusion and Plans are indexed from 1 in the column and from 0 in the JSON, hence the
        // shifted indices.
        for (std::size_t d = 1; d <= 9; ++d)
            EXPECT_EQ(n["Inclusion"][d - 1], c.inclusion[d]);
        for (std::size_t p = 1; p <= 5; ++p)
            for (std::size_t q = 1; q <= 4; ++q)
                EXPECT_EQ(n["Plans"][p - 1][q - 1], c.plans[p][q]);
        if (Table[i].societe) {
            EXPECT_TRUE(n["LettresInitiales"].is_null());
            EXPECT_FALSE(c.initiales.present);
            EXPECT_FALSE(c.actif.present);
        } else {
            EXPECT_EQ(n["LettresInitiales"], c.lettresInitiales);
            EXPECT_EQ(n["ValInitiales"], c.initiales.brut);
        }
    }
    // The ligatures stay in the chart as typed; the initials are those of the whole name as the library
    // writes it (first given name and surname).
    EXPECT_EQ(a.colonnes()[1].fiche.Noms[0], num::utf8VersCp1252("Œdipe"));
    // Worked: for "L'Hôte" with "Jean-Baptiste" and "Éloi", only the first given name and the
    // surname count, giving J then L.
    EXPECT_EQ(a.colonnes()[2].lettresInitiales, "JL");
}

TEST(AtelierNoms, AgreementsWithTheLifePathMarkTheBestVariants) {
    // Born 17/08/1975: Chemin de Vie 11.
    AtelierNoms a = atelier({personne("Bérard-Lemoine", {"Hélène"}), personne("Dumas", {"Éloi"}),
                             societe("ACME"), personne("de la Tour", {"Jean"})});
    // Worked: 1+7+0+8+1+9+7+5 = 38, then 3+8 = 11, which is kept instead of being reduced to 2.
    EXPECT_EQ(a.chemin().cv, 11);
    struct Attendu {
        int32_t e, i, r;
        Accord ae, ai, ar;
    };
    // These are the expected reduced Expression, Intime and Réalisation of the first three
    // variants, each with its verdict against the life path; the fourth is checked only through
    // meilleures().
    const Attendu attendus[] = {
        {8, 1, 7, Accord::Accord, Accord::Accord, Accord::Neutre},
        {9, 6, 3, Accord::Neutre, Accord::Accord, Accord::Accord},
        {4, 6, 7, Accord::Desaccord, Accord::Accord, Accord::Neutre},
    };
    for (std::size_t k = 0; k < std::size(attendus); ++k) {
        const ColonneNoms& c = a.colonnes()[k];
        EXPECT_EQ(c.expression.valeur, attendus[k].e) << k;
        EXPECT_EQ(c.intime.valeur, attendus[k].i) << k;
        EXPECT_EQ(c.realisation.valeur, attendus[k].r) << k;
        // accords holds one verdict per number, in the order Expression, Intime, Réalisation.
        EXPECT_EQ(c.accords, (std::array<Accord, 3>{attendus[k].ae, attendus[k].ai, attendus[k].ar})) << k;
    }
    // Two agreements and no disagreement: the first, the second and the fourth.
    EXPECT_EQ(a.meilleures(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(a.colonnes()[0].texteCourt, "Expression 8\u00A0: la réalisation.");

    // A master number keeps its value for the verdict, and its chain goes down to one digit as on the
    // natal page.
    a.setVariantes({personne("Iii", {"B"})});
    const ColonneNoms& c = a.colonnes()[0];
    // Worked: raw 29 gives 2+9 = 11, a master number kept as the value, and the chain has three
    // entries, 29, then 11, then 2.
    EXPECT_EQ(c.expression.brut, 29);
    EXPECT_EQ(c.expression.valeur, 11);
    ASSERT_EQ(c.expression.chaine.valeurs.size(), 3u);
    EXPECT_EQ(c.expression.chaine.valeurs[1], (num::ValeurChaine{11, true, true}));
    EXPECT_EQ(c.expression.chaine.valeurs[2], (num::ValeurChaine{2, true, false}));

    // Moving and removing keep every column with its variant.
    a.setVariantes({personne("Dumas", {"Éloi"}), personne("Bérard-Lemoine", {"Hélène"}), societe("ACME")});
    // Worked: the order Dumas, Bérard-Lemoine, ACME with index 2 moved to 0 gives ACME, Dumas,
    // Bérard-Lemoine, and ACME's column (Expression 4) moves with it.
    a.deplace(2, 0);
    EXPECT_EQ(a.variantes()[0].nom, "ACME");
    EXPECT_EQ(a.colonnes()[0].expression.valeur, 4);
    // Removing index 1 drops Dumas and leaves ACME then Bérard-Lemoine, whose Expression 8 is now
    // at index 1; it is the only best variant, since ACME has a disagreement.
    a.retire(1);
    EXPECT_EQ(a.colonnes()[1].expression.valeur, 8);
    EXPECT_EQ(a.meilleures(), (std::vector<int>{1}));
    // No date yet: no life path, no verdicts, no best variant.
    a.setNaissance(0, 0, 0);
    EXPECT_EQ(a.colonnes()[1].accords[0], Accord::Aucun);
    EXPECT_TRUE(a.meilleures().empty());
}

TEST(AtelierNoms, ChecksAreTheEntryWindowsWithItsMessages) {
    // Variant 1 is empty, variant 2 has a one-letter name and the last has a third given name of
    // 51 characters, so each check below stops on a different fault.
    AtelierNoms a = atelier({personne("Dumas", {"Éloi"}), VarianteNom{}, personne("X"),
                             personne("Martin", {"", "", std::string(51, 'e')})});
    struct Cas {
        std::array<std::string, 3> date;
        int variante;
        std::string message;
    };
    const Cas cas[] = {
        {{"32", "8", "1975"}, -1, "Jour incorrect (de 1 à 31)"},
        {{"17", "13", "1975"}, -1, "Mois incorrect (de 1 à 12)"},
        {{"17", "8", "99"}, -1, "Année incorrecte"},
        {{"17", "8", ""}, -1, "Année incorrecte"},
        {{"17", "8", "1975"}, 2, "Au moins 2 caractères pour le Nom"},
    };
    for (const Cas& c : cas) {
        // verifie returns nothing when everything is valid. Otherwise it returns the first
        // refusal, with variante -1 for a date fault or the index of the faulty variant; only date
        // faults carry a title.
        const auto r = a.verifie(c.date);
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->variante, c.variante);
        EXPECT_EQ(r->refus.message, c.message);
        EXPECT_EQ(r->refus.titre, c.variante < 0 ? "Entrer le date de naissance" : "");
    }
    // With the one-letter name fixed, the next fault is variant 3's third given name, reported as
    // prenom 2, counted from 0.
    a.remplace(2, personne("Xu"));
    const auto r = a.verifie({"17", "8", "1975"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->variante, 3);
    EXPECT_EQ(r->refus.message, "Pas plus de 50 caractères pour les prénoms");
    EXPECT_EQ(r->refus.prenom, 2);
    // One variant alone, the empty one skipped.
    EXPECT_FALSE(a.verifie({"17", "8", "1975"}, 0));
    // A company name over 50 characters gets the Nom message, not the given-names one.
    a.remplace(3, societe(std::string(51, 'S')));
    EXPECT_EQ(a.verifie({"17", "8", "1975"})->refus.message, "Pas plus de 50 caractères pour le Nom");
}

TEST(AtelierNoms, ShortLineIsTheFirstSentenceOfTheSection) {
    // The first sentence is read out of RTF: groups and control words are dropped, \~ becomes a
    // no-break space and the sentence ends at its full stop.
    EXPECT_EQ(num::PremierePhraseRtf("{\\b Expression 3\\~: le communicant.}\\b0  La parole. Suite.\\par\n"
                                     "\\pard Second paragraphe."),
              "Expression 3\u00A0: le communicant.");
    // Without a full stop, the sentence ends at the paragraph mark.
    EXPECT_EQ(num::PremierePhraseRtf("Sans point final\\par Autre."), "Sans point final");
    // Worked: \'e8 and \'e9 are decoded, and the text is cut to 20 characters, "Un mot très long
    // qui", with an ellipsis added.
    EXPECT_EQ(num::PremierePhraseRtf("Un mot tr\\'e8s long qui d\\'e9passe la limite.", 20),
              "Un mot très long qui…");
    EXPECT_EQ(num::PremierePhraseRtf(""), "");
    // A missing base gives no line and no error.
    AtelierNoms a;
    a.setBaseCourte("/nulle/part/Textes.Rtf");
    a.setNaissance(17, 8, 1975);
    a.setVariantes({personne("Dumas", {"Éloi"})});
    EXPECT_EQ(a.colonnes()[0].texteCourt, "");
}

TEST(AtelierNoms, ToolWritesTheSameValuesAsJson) {
    // The tool reads each name argument as surname then given names; with a comma, everything
    // before it is the surname, so "de la Tour, Jean Paul" matches personne("de la Tour", {"Jean",
    // "Paul"}).
    const Resultat r = lance({"noms", "--naissance", "17/08/1975", "Bérard-Lemoine Hélène",
                              "de la Tour, Jean Paul", "--dossier", NUM_PROGRAM_DIR});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // ordered_json keeps the keys in the order the tool wrote them, which the key-order check
    // below relies on.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.sortie);
    const AtelierNoms a =
        atelier({personne("Bérard-Lemoine", {"Hélène"}), personne("de la Tour", {"Jean", "Paul"})});
    EXPECT_EQ(j["Naissance"], json({17, 8, 1975}));
    // The life path is given as its value, the digits and the final digit: 17081975 gives 38, then
    // 11, then 2.
    EXPECT_EQ(j["CheminDeVie"], json({11, 17081975, 2}));
    ASSERT_EQ(j["Variantes"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& v = j["Variantes"][i];
        const ColonneNoms& c = a.colonnes()[i];
        EXPECT_EQ(v["Noms"][0], a.variantes()[i].nom);
        EXPECT_EQ(v["Expression"], c.expression.brut);
        EXPECT_EQ(v["Reduits"]["Expression"], c.expression.valeur);
        EXPECT_EQ(v["Reduits"]["Intime"], c.intime.valeur);
        EXPECT_EQ(v["Reduits"]["Realisation"], c.realisation.valeur);
        EXPECT_EQ(v["Accords"]["Expression"], std::string(num::LibelleAccord(c.accords[0])));
        EXPECT_EQ(v["TexteCourt"], c.texteCourt);
        EXPECT_EQ(v["Manquants"], json(c.manquants));
    }
    EXPECT_EQ(j["Variantes"][1]["Noms"][2], "Paul");
    // Counted from 1, as the window numbers its columns.
    std::vector<int> meilleures;
    for (const int i : a.meilleures())
        meilleures.push_back(i + 1);
    ASSERT_FALSE(meilleures.empty());
    EXPECT_EQ(j["Meilleures"], json(meilleures));
    std::vector<std::string> cles;
    for (auto it = j["Variantes"][0].begin(); it != j["Variantes"][0].end(); ++it)
        cles.push_back(it.key());
    // Only the first seven keys are pinned, and they bear the same names as the nombres command's
    // chart fields.
    EXPECT_EQ(std::vector<std::string>(cles.begin(), cles.begin() + 7),
              (std::vector<std::string>{"Genre", "Noms", "Total0", "Total1", "Expression", "Voyelles",
                                        "Consonnes"}));

    const std::string vide = numtest::makeTempDir("base-vide");
    // The temporary ofstream creates an empty Textes.Rtf and closes at once, for the empty-base
    // refusal below.
    std::ofstream(vide + "Textes.Rtf");
    // A company, then what the tool refuses, with the entry window's words.
    const Resultat s = lance({"noms", "--naissance", "1/2/2003", "Cœur & Œuvres SA", "--societe"});
    ASSERT_EQ(s.code, 0) << s.erreurs;
    EXPECT_EQ(json::parse(s.sortie)["Variantes"][0]["Genre"], -1);
    const std::vector<std::pair<std::vector<std::string>, std::string>> refus = {
        {{"noms", "--naissance", "32/08/1975", "Dumas Éloi"},
         "Date de naissance : Jour incorrect (de 1 à 31)\n"},
        {{"noms", "--naissance", "17-08-1975", "Dumas Éloi"},
         "Date de naissance attendue sous la forme JJ/MM/AAAA : 17-08-1975\n"},
        {{"noms", "--naissance", "17/08/1975", "Dumas Éloi", "X"},
         "Nom 2 : Au moins 2 caractères pour le Nom\n"},
        {{"noms", "--naissance", "17/08/1975", " "}, "Nom 1 : Au moins 2 caractères pour le Nom\n"},
        {{"noms", "--naissance", "17/08/1975", "A b c d e f g h"}, "Six prénoms au plus : A b c d e f g h\n"},
        // What the chart reader refuses in a name, and what a chart cannot hold (it would count as "?").
        {{"noms", "--naissance", "17/08/1975", "MAR\x01TIN Jean"}, "Nom 1 : caractère de contrôle dans le nom\n"},
        {{"noms", "--naissance", "17/08/1975", "Dumas Éloi", "Martin Jean Pa\u0085ul"},
         "Nom 2 : caractère de contrôle dans le prénom 2\n"},
        {{"noms", "--naissance", "17/08/1975", "MARTIN 漢字"},
         "Nom 1 : caractère «\u00A0漢\u00A0» hors du jeu de caractères des thèmes dans le prénom 1\n"},
        {{"noms", "--naissance", "17/08/1975", "Dumas\xE9 Éloi"},
         "Nom 1 : caractère illisible dans le nom (texte qui n'est pas en UTF-8)\n"},
        // The short texts are part of the answer: a base that cannot give them is no empty line.
        {{"noms", "--naissance", "17/08/1975", "Dumas Éloi", "--dossier", "/absent"},
         "Base de textes illisible : /absent/Textes.Rtf (fichier ou dossier introuvable)\n"},
        {{"noms", "--naissance", "17/08/1975", "Dumas Éloi", "--dossier", vide},
         "Base de textes illisible : " + vide + "Textes.Rtf (fichier vide)\n"},
    };
    // Each refusal exits with code 2, writes its message alone on the error stream and writes
    // nothing to the output.
    for (const auto& [args, message] : refus) {
        const Resultat e = lance(args);
        EXPECT_EQ(e.code, 2) << message;
        EXPECT_EQ(e.erreurs, message);
        EXPECT_EQ(e.sortie, "");
    }
    // Nine name arguments are refused, and so is a call without --naissance.
    const Resultat neuf =
        lance({"noms", "--naissance", "1/1/2000", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii"});
    EXPECT_EQ(neuf.code, 2);
    EXPECT_EQ(lance({"noms", "Dumas"}).code, 2);
}
