// The creature strips. Every strip loops and its frames cross-fade in the game,
// so each creature's motion is one smooth cycle over its frames.
#include "Art.h"
#include "Creatures.h"

namespace Art
{

void makeCreatureArt(const std::string& dir)
{
    makeBatStrip(dir);
    makeBeastPicture(dir);
    makeShadeStrip(dir);
    makeHorrorStrip(dir);
    makeWispStrip(dir);
    makeBroodSpiderStrip(dir);
    makeSpiderlingStrip(dir);
    makeWingedDemonStrip(dir);
    makeTuskPieceStrip(dir);
}

} // namespace Art
