#pragma once

#include <QString>
#include <cstdint>

namespace num::typo {

// "23 août 1974", "1er mars 2010": a date as a client reads it.
QString date(int32_t jour, int32_t mois, int32_t annee);
// "dimanche 6 décembre 2026".
QString dateAvecJour(int32_t jour, int32_t mois, int32_t annee);
// "décembre 2026".
QString mois(int32_t mois, int32_t annee);
// "di 6" (the year table's short form) -> "dimanche 6"; anything else as it is.
QString jourCourt(const QString& court);

// "de Hélène" -> "d'Hélène", "que Anne" -> "qu'Anne": the elision before a name.
QString de(const QString& nom);
QString que(const QString& nom);

// The engine's captions made fit for a client's document: months in lower case inside a sentence,
// "(8/2026)" written out, "2me" -> "2e", "Etude" -> "Étude", "Thème Natal" -> "Thème natal", no "*"
// between given name and surname, no "né(e) le", no "(fin de la vie)", the elision before a name.
QString client(const QString& texte);
// A value the engine puts into a text ("Décembre 2026", "6 Décembre 2026", "8/2026"), written out for the
// client wherever it stands in the sentence.
QString valeur(const QString& v);

} // namespace num::typo
