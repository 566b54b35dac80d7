#pragma once

#include "Chaine.h"
#include "Resultat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace comp {

// What a variant can hold. The numbers are the classic type tags.
enum class TypeVariant : std::uint16_t {
    Vide = 0,
    Entier16 = 2,
    Entier32 = 3,
    Chaine = 8,
    Booleen = 11,
};

// A typed value for late-bound calls. Owns its string.
class Variant {
public:
    Variant() = default;
    explicit Variant(std::int16_t v) : m_type(TypeVariant::Entier16), m_i2(v) {}
    explicit Variant(std::int32_t v) : m_type(TypeVariant::Entier32), m_i4(v) {}
    explicit Variant(bool v) : m_type(TypeVariant::Booleen), m_b(v) {}
    explicit Variant(std::u16string_view texte);    // allocates the string
    static Variant prendreChaine(char16_t* chaine); // takes ownership

    Variant(const Variant& autre);
    Variant& operator=(const Variant& autre);
    Variant(Variant&& autre) noexcept;
    Variant& operator=(Variant&& autre) noexcept;
    ~Variant() { vider(); }

    TypeVariant type() const { return m_type; }
    std::int16_t entier16() const { return m_type == TypeVariant::Entier16 ? m_i2 : 0; }
    std::int32_t entier32() const { return m_type == TypeVariant::Entier32 ? m_i4 : 0; }
    bool booleen() const { return m_type == TypeVariant::Booleen && m_b; }
    const char16_t* chaine() const { return m_type == TypeVariant::Chaine ? m_s : nullptr; }
    std::u16string_view texte() const;

private:
    void vider();
    void copier(const Variant& autre);
    void prendre(Variant& autre);
    void prendreValeur(const Variant& autre); // any type but a string

    TypeVariant m_type = TypeVariant::Vide;
    union {
        std::int16_t m_i2;
        std::int32_t m_i4;
        bool m_b;
        char16_t* m_s = nullptr;
    };
};

// The conversion the dispatch layer applies to an argument before a call: integers of either width
// to the declared width (with a range check), booleans as -1/0, decimal text to integers, integers
// to text, empty to zero or empty text.
HRes convertirVariant(const Variant& source, TypeVariant cible, Variant& resultat);

} // namespace comp
