// One picture writer per creature strip, called by makeCreatureArt.
#pragma once

#include <string>

namespace Art
{

void makeBatStrip(const std::string& dir);
void makeBeastPicture(const std::string& dir);
void makeShadeStrip(const std::string& dir);
void makeHorrorStrip(const std::string& dir);
void makeWispStrip(const std::string& dir);
void makeBroodSpiderStrip(const std::string& dir);
void makeSpiderlingStrip(const std::string& dir);
void makeWingedDemonStrip(const std::string& dir);
void makeTuskPieceStrip(const std::string& dir);

} // namespace Art
