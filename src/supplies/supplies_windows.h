#pragma once

// Makes the catalogue windows and the sale price table openable by name.
void registerSupplyWindows();
