// The English menu tree (release 1A and English), in the tables' notation: a
// letter stands for itself, "·" for a blank, [n] for the child node n and <v>
// for the prompt byte v. Every national tree has this shape.
#pragma once

#include <array>
#include <string_view>

#include "national/menu_notation.h"

namespace dolmet {

namespace english_menu {
// Node strings by node number; the comment is the path from "/".
// clang-format off
constexpr std::array<std::string_view, kMenuNodeCount> kNotation{{
    "w[1]·r[2]·c<250>·m<249><250>·f[3]·p[4]·g[5]·d[6]·s·q[7]·x[67]",  // 0 /
    "g[8]·id[9]·c[10]·e[7]·t[11]·w[12]·sp",  // 1 /w
    "f[13]·l[72]·e<249>·n[15]·jpui<249>·vt<249><250>",  // 2 /r
    "r<252>·s<252>[37]·c[16]·x[17]·e[73]·l[18]·i[19]·d<253>",  // 3 /f
    "p[20]·f<252>[71]",  // 4 /p
    "t[21]·xabcdef<250>[5]·r[22]·v[5]·s<252>[70]·o[23]·n[24]·q",  // 5 /g
    "f<249><254><254><254>·t[25]·s[26]·q[27]·d<249><249>·m[28]·r[29]·p[30]",  // 6 /d
    "ny",  // 7 /q
    "f[66]·l[14]·c<254>·r[31]·p[32]·d[33]·z[7]",  // 8 /wg
    "cr<249>",  // 9 /wi
    "s<254>·r·hd<250>",  // 10 /wc
    "bhvc",  // 11 /wt
    "hvsuc",  // 12 /ww
    "fsc,<254><249>·g+<249>·p<254><249>·d[34]<249>·thr<249>",  // 13 /rf
    "lrc",  // 14 /wgl
    "c<247><249>·d<247>·l[35]·r·t<249>",  // 15 /rn
    "cas[36]",  // 16 /fc
    "fv<252><249>[37]",  // 17 /fx
    "wpgo<252>",  // 18 /fl
    "tn<252>",  // 19 /fi
    "r<250>[20]·lp[20]·o[38]·c[39]·ag[20]·q",  // 20 /pp
    "lbxsp[5]",  // 21 /gt
    "g[5]·xabcdef[22]·q[5]",  // 22 /gr
    "l[40]·f[41]·t[42]·g[43]·s[44]·cb[23]·d[45]·q[5]",  // 23 /go
    "ucd<246>[5]·r[5]",  // 24 /gn
    "1<250><250>·2<250><250><250>·r",  // 25 /dt
    "d<250>[26]·ps<250>[81]·r[26]·gq",  // 26 /ds
    "ico<250>[27]·feu[27]·d[46]·r[27]·q",  // 27 /dq
    "i<250><250>·m<250><250><250>",  // 28 /dm
    "xyo<250>[29]·i[47]·r[29]·gq",  // 29 /dr
    "f[48]·io<250>[30]·r[30]·gq",  // 30 /dp
    "ncram·i<254>",  // 31 /wgr
    "ed",  // 32 /wgp
    "p[49]·d<253>[33]·su[33]·o[50]·q",  // 33 /wgd
    "12345·t[77]",  // 34 /rfd
    "rdlu<249>",  // 35 /rnl
    "e<252>·n<247><252>",  // 36 /fcc
    "cr",  // 37 /fs
    "hf<246>[38]·m[51]·b[52]·s<246>[38]·p<254>[38]·o[53]·q[20]",  // 38 /ppo
    "arbf[20]",  // 39 /ppc
    "abcdef<246>[23]",  // 40 /gol
    "gabcdef[54]·q[23]",  // 41 /gof
    "fsxy<246>[23]",  // 42 /got
    "hvbc[23]",  // 43 /gog
    "yx[55]·s<254>[23]",  // 44 /gos
    "abcdef<250>[57]·q[23]",  // 45 /god
    "cd[27]",  // 46 /dqd
    "cz[29]",  // 47 /dri
    "c[30]·e<244>[30]",  // 48 /dpf
    "i[78]·a[56]·lrtbp<254>[49]·w[69]·s<246>[49]·n[58]q[33]",  // 49 /wgdp
    "i[59]·h[64]·c[65]",  // 50 /wgdo
    "lrtb<254>[38]",  // 51 /ppom
    "cr<250>[38]",  // 52 /ppob
    "acfu[38]",  // 53 /ppoo
    "lsbn[41]",  // 54 /gofg
    "am[55]·lu<254>[55]·f[75]·i[68]·q[23]",  // 55 /gosy
    "yn[49]",  // 56 /wgdpa
    "clarb[45]",  // 57 /goda
    "1234[49]",  // 58 /wgdpn
    "p[60]·c<243>[61]·d[62]·t[63]·q[33]",  // 59 /wgdoi
    "abcdefgh[59]",  // 60 /wgdoip
    "ps[59]",  // 61 /wgdoic
    "abcd[59]",  // 62 /wgdoid
    "abcd[59]",  // 63 /wgdoit
    "ir[33]",  // 64 /wgdoh
    "sin[33]",  // 65 /wgdoc
    "fsc,<254>·g+·p<254>·d[34]·th",  // 66 /wgf
    "i<242>·gc<247>·rq·ln<246><247>·m<247>",  // 67 /x
    "yn[55]",  // 68 /gosyi
    "ny[49]",  // 69 /wgdpw
    "c·r[5]",  // 70 /gs
    "c·r[20]",  // 71 /pf
    "lrc<249>",  // 72 /rl
    "wpgo<252>[74]",  // 73 /fe
    "ny",  // 74 /few
    "fsc,<254>[55]·g+[55]·p<254>[55]·d[76]·th[55]",  // 75 /gosyf
    "12345[55]·t[79][55]",  // 76 /gosyfd
    "1234",  // 77 /rfdt
    "1[49]·2[80]·3[49]·4[80]·5678[49]",  // 78 /wgdpi
    "1234[55]",  // 79 /gosyfdt
    "123456789[49]",  // 80 /wgdpi2
    "z[26]·da[81]",  // 81 /dsp
    "",  // 82 (unreached)
}};
// clang-format on
} // namespace english_menu

// The English tree's node strings.
inline constexpr auto kEnglishMenuBytes =
    encode_menu<encoded_menu_size(english_menu::kNotation)>(english_menu::kNotation);

} // namespace dolmet
