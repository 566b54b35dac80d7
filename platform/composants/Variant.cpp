/*
 * Implements Variant's ownership rules and the argument conversion for late-bound calls. Only a
 * string owns memory: copying allocates a new one, moving hands the pointer over and empties the
 * source, and vider frees it. convertirVariant first handles a same-type copy and the empty
 * target, then reads the source as one integer through valeurEntiere and builds a range-checked
 * integer, a boolean or decimal text from it.
 */
#include "Variant.h"

#include <charconv>
#include <limits>

namespace comp {

// Copies the text into a newly allocated string that this variant then owns.
Variant::Variant(std::u16string_view texte) : m_type(TypeVariant::Chaine), m_s(allouerChaine(texte)) {}

// Adopts the pointer without copying; vider later frees it with libererChaine.
Variant Variant::prendreChaine(char16_t* chaine) {
    Variant v;
    v.m_type = TypeVariant::Chaine;
    v.m_s = chaine;
    return v;
}

Variant::Variant(const Variant& autre) {
    copier(autre);
}

Variant& Variant::operator=(const Variant& autre) {
    if (this != &autre) {
        // The old string is freed first; the self-check keeps a string from being freed before it
        // is copied.
        vider();
        copier(autre);
    }
    return *this;
}

Variant::Variant(Variant&& autre) noexcept {
    prendre(autre);
}

Variant& Variant::operator=(Variant&& autre) noexcept {
    if (this != &autre) {
        vider();
        prendre(autre);
    }
    return *this;
}

void Variant::copier(const Variant& autre) {
    if (autre.m_type == TypeVariant::Chaine) {
        m_s = allouerChaine(autre.texte());
        m_type = TypeVariant::Chaine;
    } else {
        prendreValeur(autre);
    }
}

void Variant::prendre(Variant& autre) {
    if (autre.m_type == TypeVariant::Chaine) {
        m_s = autre.m_s;
        m_type = TypeVariant::Chaine;
    } else {
        prendreValeur(autre);
    }
    // Leaves the source empty with a null pointer, so its destructor frees nothing that is now
    // owned here.
    autre.m_type = TypeVariant::Vide;
    autre.m_s = nullptr;
}

void Variant::prendreValeur(const Variant& autre) {
    m_type = autre.m_type;
    switch (m_type) {
    case TypeVariant::Entier16:
        m_i2 = autre.m_i2;
        break;
    case TypeVariant::Entier32:
        m_i4 = autre.m_i4;
        break;
    case TypeVariant::Booleen:
        m_b = autre.m_b;
        break;
    case TypeVariant::Chaine:
    case TypeVariant::Vide:
        m_s = nullptr;
        break;
    }
}

void Variant::vider() {
    if (m_type == TypeVariant::Chaine) libererChaine(m_s);
    m_type = TypeVariant::Vide;
    m_s = nullptr;
}

std::u16string_view Variant::texte() const {
    if (m_type != TypeVariant::Chaine || !m_s) return {};
    return {m_s, longueurChaine(m_s)};
}

namespace {
// Integer value of a variant, for conversions to an integer type; false when there is none.
HRes valeurEntiere(const Variant& v, long long& n) {
    switch (v.type()) {
    case TypeVariant::Vide:
        n = 0;
        return Ok;
    case TypeVariant::Entier16:
        n = v.entier16();
        return Ok;
    case TypeVariant::Entier32:
        n = v.entier32();
        return Ok;
    case TypeVariant::Booleen:
        n = v.booleen() ? -1 : 0;
        return Ok;
    case TypeVariant::Chaine: {
        const std::string t = versUtf8(v.texte());
        // Spaces around the number are ignored; an empty or all-space text is no number, although
        // an empty variant reads as 0.
        std::size_t debut = t.find_first_not_of(' ');
        std::size_t fin = t.find_last_not_of(' ');
        if (debut == std::string::npos) return TypeIncompatible;
        const char* d = t.data() + debut;
        const char* f = t.data() + fin + 1;
        // from_chars does not take a leading '+', so it is skipped: " +42 " gives 42, while "+-5"
        // and a lone "+" stay as they are and fail.
        if (*d == '+' && d + 1 < f && d[1] != '-') ++d;
        const auto [p, ec] = std::from_chars(d, f, n);
        if (ec == std::errc::result_out_of_range) return Debordement;
        if (ec != std::errc() || p != f) return TypeIncompatible;
        return Ok;
    }
    }
    return TypeIncompatible;
}
} // namespace

HRes convertirVariant(const Variant& source, TypeVariant cible, Variant& resultat) {
    // Same type: a plain copy, which for a string allocates a new copy.
    if (source.type() == cible) {
        resultat = source;
        return Ok;
    }
    switch (cible) {
    case TypeVariant::Vide:
        resultat = Variant();
        return Ok;
    case TypeVariant::Entier16:
    case TypeVariant::Entier32: {
        long long n = 0;
        const HRes h = valeurEntiere(source, n);
        if (echoue(h)) return h;
        if (cible == TypeVariant::Entier16) {
            // For example the text "40000" reads as 40000, above 32767, and gives Debordement.
            if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
                return Debordement;
            resultat = Variant(static_cast<std::int16_t>(n));
        } else {
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                return Debordement;
            resultat = Variant(static_cast<std::int32_t>(n));
        }
        return Ok;
    }
    case TypeVariant::Booleen: {
        long long n = 0;
        const HRes h = valeurEntiere(source, n);
        if (echoue(h)) return h;
        resultat = Variant(n != 0);
        return Ok;
    }
    case TypeVariant::Chaine: {
        long long n = 0;
        // Checked first, since reading an empty variant as an integer would give the text "0".
        if (source.type() == TypeVariant::Vide) {
            resultat = Variant(std::u16string_view{});
            return Ok;
        }
        const HRes h = valeurEntiere(source, n);
        if (echoue(h)) return h;
        // A boolean was read as -1 or 0, so it becomes "Vrai" or "Faux" rather than a number.
        if (source.type() == TypeVariant::Booleen) {
            resultat = Variant(std::u16string_view(n ? u"Vrai" : u"Faux"));
            return Ok;
        }
        // Integers become decimal text: Entier16 -7 gives "-7".
        resultat = Variant(std::u16string_view(versUtf16(std::to_string(n))));
        return Ok;
    }
    }
    return TypeIncompatible;
}

} // namespace comp
