// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/errors.h"

#include <cerrno>

namespace common {

std::string ErrorText(int errorNumber) {
  static const struct {
    int number;
    const char* text;
  } kReasons[] = {
      {EACCES, "没有权限"},
      {EPERM, "没有权限"},
      {ENOENT, "文件或文件夹不存在"},
      {ENOTDIR, "路径中有一项不是文件夹"},
      {EISDIR, "同名的文件夹已经存在"},
      {EEXIST, "同名的文件已经存在"},
      {ENOSPC, "磁盘空间不足"},
      {EDQUOT, "磁盘空间不足"},
      {EROFS, "磁盘是只读的"},
      {ENAMETOOLONG, "文件名太长"},
      {ELOOP, "路径中的链接太多"},
      {EFBIG, "文件太大"},
      {EIO, "读写磁盘时出错"},
      {EBUSY, "文件正在使用中"},
      {ETXTBSY, "文件正在使用中"},
      {EMFILE, "打开的文件太多"},
      {ENFILE, "打开的文件太多"},
      {ENOMEM, "内存不足"},
      {ENXIO, "设备不存在"},
      {ENODEV, "设备不存在"},
      {EAGAIN, "文件暂时无法使用"},
      {EINTR, "操作被打断"},
      {EINVAL, "文件名或操作无效"},
      {kLinkRefused, "这个文件是一个链接，程序不会通过链接去改写别的文件"},
      {kNotAFile, "这不是普通的文件（是设备或管道），程序不会写它"},
  };
  // Searches the table in order and returns the first entry whose number matches. Numbers that
  // share wording, such as EACCES and EPERM, each need their own entry. kLinkRefused and kNotAFile
  // are negative, so they never meet a system errno.
  for (const auto& reason : kReasons) {
    if (reason.number == errorNumber) return reason.text;
  }
  // Zero means no error was recorded, so it gets the bare text. Any other unlisted number, for
  // example 200, reads "未知错误（错误号 200）".
  if (errorNumber == 0) return "未知错误";
  return "未知错误（错误号 " + std::to_string(errorNumber) + "）";
}

}  // namespace common
