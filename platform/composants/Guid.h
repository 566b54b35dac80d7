#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace comp {

// A 128-bit identity of a class, an interface or a type library, written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
struct Guid {
    std::uint32_t donnees1 = 0;
    std::uint16_t donnees2 = 0;
    std::uint16_t donnees3 = 0;
    std::array<std::uint8_t, 8> donnees4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

    // Accepts the form with or without braces, hex digits in either case.
    static constexpr std::optional<Guid> lire(std::string_view texte) {
        if (texte.size() == 38 && texte.front() == '{' && texte.back() == '}') texte = texte.substr(1, 36);
        if (texte.size() != 36) return std::nullopt;
        for (std::size_t i : {8u, 13u, 18u, 23u})
            if (texte[i] != '-') return std::nullopt;
        std::uint8_t octets[16]{};
        std::size_t n = 0;
        for (std::size_t i = 0; i < 36; ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) continue;
            const int v = chiffre(texte[i]);
            if (v < 0) return std::nullopt;
            octets[n / 2] = static_cast<std::uint8_t>(octets[n / 2] * 16 + v);
            ++n;
        }
        Guid g;
        g.donnees1 = (std::uint32_t{octets[0]} << 24) | (std::uint32_t{octets[1]} << 16) |
                     (std::uint32_t{octets[2]} << 8) | octets[3];
        g.donnees2 = static_cast<std::uint16_t>((octets[4] << 8) | octets[5]);
        g.donnees3 = static_cast<std::uint16_t>((octets[6] << 8) | octets[7]);
        for (std::size_t i = 0; i < 8; ++i)
            g.donnees4[i] = octets[8 + i];
        return g;
    }

    // For identities written in the code: a malformed literal does not compile.
    static consteval Guid litteral(std::string_view texte) {
        const auto g = lire(texte);
        if (!g) throw "identité mal formée";
        return *g;
    }

    // Upper-case form with braces, as the registry stores it.
    std::string texte() const;

private:
    static constexpr int chiffre(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

// The identities every component knows.
inline constexpr Guid IidInconnu = Guid::litteral("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid IidFabriqueClasse = Guid::litteral("{00000001-0000-0000-C000-000000000046}");
inline constexpr Guid IidRepartiteur = Guid::litteral("{00020400-0000-0000-C000-000000000046}");

} // namespace comp
