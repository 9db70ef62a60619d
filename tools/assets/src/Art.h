// The picture families, one per part of the app; each adds its files to the list.
#pragma once

#include "tools/assets/src/Content.h"
#include "tools/assets/src/JobList.h"

namespace vsassets {

void addMenuArt(JobList& jobs, const Content& content);
void addFormArt(JobList& jobs);
void addPoemArt(JobList& jobs);
void addCharacterArt(JobList& jobs, const Content& content);
void addPinyinArt(JobList& jobs, const Content& content);
void addChildArt(JobList& jobs);

}  // namespace vsassets
