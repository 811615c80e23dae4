#pragma once

// Makes the breeding reports openable by name.
void registerBreedingReportWindows();
