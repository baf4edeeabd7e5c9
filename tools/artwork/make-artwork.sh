#!/bin/sh
# Regenerates every picture and sound of the game from the sources in this
# folder: the card and banner BMP files under assets/, the compiled-in
# images/generated/CardImages.cpp and images/generated/Banners.cpp (converted from those BMP files
# by bmp2source), the contact sheet docs/cards.png and the sounds in Data/.
# The build directory for bmp2source is $BUILD_DIR, else build-artwork.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-artwork}

python3 "$root/tools/artwork/make-pictures.py"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target bmp2source -j8 >/dev/null
"$build/tools/artwork/bmp2source" "$root"
python3 "$root/tools/artwork/make-pictures.py" --sheet-only
python3 "$root/tools/artwork/make-sounds.py"
echo "Pictures, picture sources, contact sheet and sounds regenerated."
