#pragma once

// Makes the sales invoice and its reprint openable by name.
void registerInvoicingWindows();
