// One palette for the whole pack: soft, bright, candy colours with a plum outline.
#pragma once
#include "gfx.h"

namespace ag::pal {

inline const RGBA pink = hex(0xFF7EB6), rose = hex(0xFF5C9A), lilac = hex(0xB98CFF),
                  mint = hex(0x6FDCC0), sky = hex(0x7CC8FF), sunny = hex(0xFFD45C),
                  peach = hex(0xFFB38A), cream = hex(0xFFF4EA), plum = hex(0x7A3B69),
                  white = hex(0xFFFFFF), gold = hex(0xFFC83D);

struct Girl {
    RGBA skin, skinShade, hair, hairLight, dress, dressLight, eye, lip, hairDark;
};
// Girl 1 has her own skin, hair and face; girls 2 and 3 are twins told apart by
// hair style and dress. This is the one table of hair colours: every picture of a
// girl's hair (her front hair, the styling screens' braids, the showcase looks) is
// drawn from it.
inline Girl girl(int n) {
    if (n == 1)
        return {hex(0xC98B62), hex(0xA86C47), hex(0x3B2323), hex(0x7A4A52), hex(0x39C9B0),
                hex(0x9FF0DC), hex(0x5A3622), hex(0xC2546E), hex(0x241414)};
    if (n == 2)
        return {hex(0xFFDCC8), hex(0xF2B79E), hex(0xC7783A), hex(0xF2B26A), hex(0xFF7EB6),
                hex(0xFFC2DC), hex(0x3F8BD8), hex(0xF07A93), hex(0x8E4E22)};
    return {hex(0xFFDCC8), hex(0xF2B79E), hex(0xC7783A), hex(0xF2B26A), hex(0xA77CF2),
            hex(0xD9C4FF), hex(0x3F8BD8), hex(0xF07A93), hex(0x8E4E22)};
}

// 15 shades shared by lipsticks, cheek brushes, swatches and colour pictures.
inline RGBA shade(int n) {
    static const unsigned c[15] = {0xFF5C8A, 0xE8336B, 0xFF8FA3, 0xD9467E, 0xFF7A5C,
                                   0xC73D5A, 0xFF9ECF, 0xB8437F, 0xF25C54, 0xE879C8,
                                   0xFF6F91, 0xA8325E, 0xFFA07A, 0xD6609E, 0xFF4F79};
    return hex(c[(n - 1) % 15]);
}
inline RGBA lens(int n) {
    static const unsigned c[10] = {0x3F8BD8, 0x38B26B, 0x8A5BE0, 0xA8743A, 0x7D8CA3,
                                   0xF064A8, 0x26C2C9, 0xE2A12B, 0x6B3F24, 0xC8438B};
    return hex(c[(n - 1) % 10]);
}
inline RGBA gem(int n) {
    static const unsigned c[10] = {0xFF6FAE, 0x7CC8FF, 0xB98CFF, 0x6FDCC0, 0xFFD45C,
                                   0xFF8A65, 0xE84C7D, 0x5A9BFF, 0xC6F06B, 0xFFFFFF};
    return hex(c[(n - 1) % 10]);
}

}  // namespace ag::pal
