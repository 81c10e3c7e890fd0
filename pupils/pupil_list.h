// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils of one computer account: who they are, and the text of the file that keeps them.
//
// The first pupil (id 1) exists from the start, without a name: everything the account had
// before there were pupils (its settings, its history, its 错题本) is the first pupil's. An
// account whose list was never written has that pupil alone. Ids are never given twice, so
// that what a deleted pupil left behind (a history set aside) is never taken for another's.
//
// The file (pupils.txt in the user's data folder) is GBK text, CR LF, one field per tab:
//
//   小树苗数学学生名单	1
//   next	4
//   last	2
//   pupil	1	sapling
//   pupil	2	panda	小明	一年级二班
//   pupil	3	rabbit	小红
//
// The first line names the file and its format version; `next` is the id the next pupil
// gets, `last` the pupil chosen last (whom 24 records for). A file of another version, or one
// whose lines do not read so, is damaged.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pupils {

inline constexpr int kFirstPupil = 1;
inline constexpr int kMaxNameChars = 12;
inline constexpr int kMaxClassChars = 12;
// A computer room's class, with room to spare; the list refuses more.
inline constexpr int kMaxPupils = 60;
// What a pupil without a name is called where a name must be shown (the chooser, 学生管理).
inline constexpr const char* kNamelessCaption = "未取名";

// The pictures a pupil can choose: drawn at build time by tools/pupil_art into the program
// folder as pupil_<id>.png.
struct PupilPicture {
  const char* id;
  const char* caption;  // as 学生管理 lists it
};
inline constexpr PupilPicture kPictures[] = {
    {"sapling", "小树苗"}, {"sunflower", "向日葵"}, {"panda", "熊猫"},    {"rabbit", "小兔"},
    {"chick", "小鸡"},     {"fish", "小鱼"},        {"ladybird", "瓢虫"}, {"bamboo", "竹子"},
};
inline constexpr int kPictureCount = static_cast<int>(std::size(kPictures));
// The picture file of a picture id ("pupil_panda.png"); the first picture's for an unknown id.
std::string PictureFile(const std::string& pictureId);
// The place of a picture id in kPictures; 0 for an unknown one.
int PictureIndex(const std::string& pictureId);

struct Pupil {
  int id = kFirstPupil;
  std::string name;       // empty: the first pupil, never named
  std::string className;  // 班级, may be empty
  std::string picture = kPictures[0].id;
};

struct PupilList {
  std::vector<Pupil> pupils;  // in the order they were added
  int nextId = kFirstPupil + 1;
  int last = kFirstPupil;

  const Pupil* Find(int id) const;
  Pupil* Find(int id);
  // The pupil chosen last; the first of the list when that one is gone.
  const Pupil& Last() const;
};

// The list of an account whose list was never written: the first pupil alone.
PupilList FirstPupilOnly();

// The name as shown: the pupil's name, or kNamelessCaption.
std::string ShownName(const Pupil& pupil);

// Why `name` cannot be the name of pupil `selfId` (0: a new pupil) in `list`, in Chinese;
// empty when it can. Refused: an empty name, blanks at either end, control characters,
// characters GBK cannot hold, more than kMaxNameChars characters, another pupil's name.
std::string CheckName(const PupilList& list, const std::string& name, int selfId);
// The same for a class: empty is allowed; no blanks at the ends, no control characters, GBK,
// at most kMaxClassChars characters.
std::string CheckClassName(const std::string& className);

// ---- the file ----
inline constexpr const char* kPupilFileName = "pupils.txt";
inline constexpr const char* kPupilFileTag = "小树苗数学学生名单";
inline constexpr int kPupilFileVersion = 1;
// The largest file read; a list of kMaxPupils takes a few kilobytes.
inline constexpr long long kMaxPupilFileBytes = 64 * 1024;

// The file's text, UTF-8 (its bytes are this in GBK).
std::string FormatPupilList(const PupilList& list);
// The list a text holds; nothing when it is damaged: another tag or version, a line that
// does not read, a pupil refused by CheckName or CheckClassName, the same id twice, no
// first pupil, ids not below `next`, more than kMaxPupils.
std::optional<PupilList> ParsePupilList(std::string_view text);

}  // namespace pupils
