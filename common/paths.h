// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder: the folder of the running executable. Data files live there.
#pragma once

#include <string>

namespace common {

// The folder of the running executable, without a trailing separator.
std::string ProgramFolder();
// Tests and tools may point the program folder elsewhere; an empty text restores it.
void SetProgramFolderForTesting(const std::string& folder);
// The program folder, the separator and a file name.
std::string ProgramFile(const std::string& name);
// A folder and a name joined by the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path (everything before the last separator).
std::string ParentFolder(const std::string& path);

// ---- files the programs change: the wrong-answer log and the tips file ----
//
// They live in the program folder. Where the programs must not write there, each lives in
// the user's data folder for the suite instead: the wrong-answer log is written there, and
// the tips file is copied there at its first change and read from there from then on, even
// after it was deleted. The programs must not write into a program folder the user cannot
// write, nor into one a package installed: the package manager owns those files, and every
// user, the superuser too, keeps what the programs write in the data folder. A writable
// program folder of an install of the user's own keeps both where they always were.

enum class FileUse { Read, Change };

// Where a file the programs change can be.
struct FilePlaces {
  std::string programFolder;
  std::string userFolder;  // the user's data folder for the suite; empty: none known
  bool programFolderWritable = true;
  bool takenOver = false;  // the user folder has had its own copy of the file
  bool packaged = false;   // a package installed the program folder
};

// Whether a package installed `folder`: it lies below /usr but not below /usr/local, the
// part of the file system that belongs to the package manager (a program folder reached
// through links is taken where the links lead).
bool IsPackagedProgramFolder(const std::string& folder);

// The path of the file `name` for `use`, by the rule above. Empty for a change of a file of
// a packaged program folder when no user folder is known: it cannot be changed anywhere.
std::string ChangedFilePath(const FilePlaces& places, const std::string& name, FileUse use);

// The user's data folder for the suite; the windowing binding supplies it at start-up.
// Empty (the default, and in tests): there is none, and the program folder is used.
void SetUserDataFolder(const std::string& folder);
std::string UserDataFolder();

// True when this process may create and change files in `folder`.
bool FolderWritable(const std::string& folder);

// Whether the user folder has taken `name` over: it holds the file or the note of its take-over.
bool TakenOver(const std::string& userFolder, const std::string& name);

// The places of `name` for this process: the program folder, the user's data folder, whether
// the program folder is writable and packaged, and whether the user folder has taken the file
// over.
FilePlaces PlacesOf(const std::string& name);

// A file only the programs write and read back (the wrong-answer log): its path for
// writing, with the user folder made where it is used.
std::string WritableFile(const std::string& name);

// A file shipped in the program folder that the user may change (the tips file): the path
// to read it from, and the path to change it at. The latter first takes the file over into
// the user folder where the program folder cannot be written: the folder is made, the
// shipped file copied (when there is one) and the take-over noted, so that reading follows.
// The shipped file may be a link (to the shared data of a package); the copy is its content.
std::string FileToRead(const std::string& name);
std::string FileToChange(const std::string& name);
std::string FileToChange(const FilePlaces& places, const std::string& name);

}  // namespace common
