#pragma once

// Registers the lot report windows by their given names.
void registerLotReportWindows();
