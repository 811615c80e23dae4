#pragma once

// Registers the farm summary and the stock and staff listings.
void registerFarmReportWindows();
