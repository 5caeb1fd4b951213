// The player's history to take away: the runs, waves and presses as CSV files (RFC 4180, UTF-8, a header
// row, times in ISO 8601 with the local offset) and a README.txt naming their columns (docs/profile.md).
#pragma once
#include <string>
#include <vector>

struct ExportFile {
  std::string name;   // "runs.csv"
  std::string bytes;
};
// The four files from the open profile; empty and why without one, or when a read fails.
std::vector<ExportFile> export_files(std::string& why);
// Writes them into `folder`, made where missing; false and why when a file cannot be written.
bool write_export(const std::string& folder, std::string& why);
// The files as one ZIP archive (stored, not compressed), for a device that hands the player one download.
std::string export_zip(const std::vector<ExportFile>& files);
// Now as the player's local time, "20270103-215054", for the name of a folder or download.
std::string export_stamp();
// One field as RFC 4180 writes it: quoted, its quotes doubled, when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text);
