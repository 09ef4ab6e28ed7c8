// The pack's CREDITS: what was not drawn or composed by us, and under which licence.
#include <fstream>

#include "jobs.h"

namespace ag {

// Appends one job named CREDITS to the caller's list; the text is written only when the stored
// lambda runs with an output path. The lambda captures nothing, so it stays valid after this
// function returns.
void addCreditsJob(Jobs& j) {
    j.push_back(
        {"CREDITS", [](const std::string& out) {
             // Opening truncates an existing file, so a rerun replaces the text instead of adding
             // to it.
             std::ofstream f(out);
             // Adjacent literals join into one string, so line breaks in the output come only from
             // the written newline escapes.
             f << "Tressoria asset pack\n"
                  "====================\n\n"
                  "All pictures, particle definitions, effects and music in this pack are "
                  "generated\n"
                  "by tools/assetgen (vector drawing with cairo, synthesised sound).\n\n"
                  "Lettering: DejaVu Sans Bold (Debian package fonts-dejavu-core).\n"
                  "  Bitstream Vera fonts copyright (c) 2003 Bitstream, Inc.; DejaVu changes are "
                  "in\n"
                  "  the public domain. Licence: the Bitstream Vera / DejaVu font licence, see\n"
                  "  /usr/share/doc/fonts-dejavu-core/copyright.\n\n"
                  "Spoken cheers (sounds vanitoria/1.mp3 to 9.mp3): synthesised with eSpeak NG\n"
                  "  (libespeak-ng, voice en+f4) and its voice data, GNU General Public License\n"
                  "  version 3 or later, see /usr/share/doc/libespeak-ng1/copyright.\n\n"
                  "MP3 encoding: LAME (libmp3lame), GNU Lesser General Public License 2.\n";
         }});
}

}  // namespace ag
