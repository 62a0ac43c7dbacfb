/*
 * Declares the functions that add motifs to the table under construction. AllMotifs passes one
 * vector through them in turn, so a new family needs a declaration here and a call there; without
 * the call FindMotif never sees it.
 */
#pragma once
// Registration of the motif families (one source file each).
#include <vector>

#include "tools/designs/Motifs.h"

namespace designs {

void RegisterClassic(std::vector<MotifInfo>& out);
void RegisterNature(std::vector<MotifInfo>& out);
void RegisterObjects(std::vector<MotifInfo>& out);
void RegisterSeasonal(std::vector<MotifInfo>& out);
void RegisterFlashSailor(std::vector<MotifInfo>& out);
void RegisterFlashLove(std::vector<MotifInfo>& out);
void RegisterFlashAnimals(std::vector<MotifInfo>& out);
void RegisterFlashLuck(std::vector<MotifInfo>& out);
void RegisterFlashMystic(std::vector<MotifInfo>& out);
void RegisterLettering(std::vector<MotifInfo>& out);
void RegisterFlashCharms(std::vector<MotifInfo>& out);
// Shares its source with RegisterFlashCharms, including the arc and bold-line helpers.
void RegisterZodiac(std::vector<MotifInfo>& out);
void RegisterFlashOcean(std::vector<MotifInfo>& out);
void RegisterFlashJapan(std::vector<MotifInfo>& out);
void RegisterFlashWild(std::vector<MotifInfo>& out);

}  // namespace designs
