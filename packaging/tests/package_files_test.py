# SPDX-License-Identifier: GPL-3.0-or-later
"""The files an install of the suite puts outside its program folder.

A package's install (prefix /usr below DESTDIR, as debian/rules makes it): the launcher and
the description pass the freedesktop and AppStream validators and name each other, the
icons have their sizes, the commands lead to the programs, there is no launcher of the
removal program, and every desktop menu installed on this machine that follows the
freedesktop menu rules shows the program once. A per-user install (a prefix below the home
folder): both launchers, the removal program's too, pass the validator and show once each,
in the same menu. The description's newest release is the version the build and the Debian
changelog give. Both installs make the homework files (*.xsmzy) a type of their own that the
main launcher opens, the per-user install in the user's MIME database at once.

    package_files_test.py <cmake> <build folder> <source folder>
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CMAKE, BUILD, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
STAGE = tempfile.mkdtemp(prefix="suite_package_")
SHARE = os.path.join(STAGE, "usr", "share")
HOME = os.path.join(STAGE, "home")
USER_SHARE = os.path.join(HOME, ".local", "share")
APP_ID = "cn.chenhui.xiaoshumiao"
MAIN, REMOVER = APP_ID + ".desktop", APP_ID + ".remover.desktop"
COMMANDS = {"xiaoshumiao": "mathdrill", "xiaoshumiao-24": "24"}
MENUS = "/etc/xdg/menus"
HOMEWORK_TYPE = "application/x-xiaoshumiao-homework"
LANG = "{http://www.w3.org/XML/1998/namespace}lang"

# The menu library reads the XDG folders when it is imported: the menus see the staged
# launchers and nothing of this machine's user.
os.environ.update(XDG_DATA_DIRS=SHARE, XDG_CONFIG_DIRS="/etc/xdg", XDG_DATA_HOME=USER_SHARE,
                  XDG_CONFIG_HOME=os.path.join(HOME, ".config"))
try:
    import xdg.BaseDirectory
    import xdg.Menu
except ImportError:  # python3-xdg
    xdg = None


def install():
    quiet = dict(check=True, stdout=subprocess.DEVNULL)
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=STAGE), **quiet)
    os.makedirs(HOME)
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", os.path.join(HOME, ".local")],
                   env=dict(os.environ, DESTDIR="", HOME=HOME), **quiet)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


def desktop_entry(path):
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def metainfo():
    folder = os.path.join(SHARE, "metainfo")
    (name,) = os.listdir(folder)
    return name, ET.parse(os.path.join(folder, name)).getroot()


def menu_places(menu_file, names):
    """Where the menu allocates each launcher (Include, Exclude, OnlyUnallocated, Deleted);
    a layout only orders them within the menu that holds them."""
    places = {name: [] for name in names}

    def walk(menu, path):
        for entry in menu.MenuEntries:
            if entry.Filename in places:
                places[entry.Filename].append("/".join(path))
        for sub in menu.Submenus:
            if not sub.Deleted:
                walk(sub, path + [sub.Name])

    walk(xdg.Menu.parse(menu_file), [])
    return places


class PackageFiles(unittest.TestCase):
    def run_tool(self, *command):
        if not shutil.which(command[0]):
            self.fail(f"{command[0]} is missing: scripts/install-deps.sh installs it")
        return subprocess.run(command, capture_output=True, text=True)

    def test_launchers_pass_desktop_file_validate(self):
        for path in (os.path.join(SHARE, "applications", MAIN), os.path.join(USER_SHARE, "applications", MAIN),
                     os.path.join(USER_SHARE, "applications", REMOVER)):
            result = self.run_tool("desktop-file-validate", path)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""), path)

    def test_package_launcher_starts_the_command_and_the_removal_is_left_to_the_package_manager(self):
        self.assertEqual(os.listdir(os.path.join(SHARE, "applications")), [MAIN])
        entry = desktop_entry(os.path.join(SHARE, "applications", MAIN))
        self.assertEqual(entry["Name"], "小树苗数学")
        self.assertEqual(entry["Exec"], "xiaoshumiao %f")
        self.assertEqual(entry["MimeType"], HOMEWORK_TYPE + ";")
        # Qt names the windows' class after the name the program was started by.
        self.assertEqual(entry["StartupWMClass"], "xiaoshumiao")
        self.assertEqual(entry["Icon"], "xiaoshumiao")
        for word in ("口算", "数学", "算术", "24点"):
            self.assertIn(word, entry["Keywords"].split(";"))

    def test_per_user_launchers_start_the_programs_of_the_program_folder(self):
        program = os.path.join(HOME, ".local", "lib", "xiaoshumiao")
        self.assertEqual(sorted(os.listdir(os.path.join(USER_SHARE, "applications"))), [MAIN, REMOVER])
        for name, exe, title in ((MAIN, "mathdrill %f", "小树苗数学"), (REMOVER, "remover/remover", "卸载  小树苗数学")):
            entry = desktop_entry(os.path.join(USER_SHARE, "applications", name))
            self.assertEqual((entry["Name"], entry["Exec"]), (title, os.path.join(program, exe)))
            self.assertEqual(entry["StartupWMClass"], os.path.basename(exe.split()[0]))
        self.assertEqual(desktop_entry(os.path.join(USER_SHARE, "applications", MAIN))["MimeType"], HOMEWORK_TYPE + ";")

    def test_homework_files_are_a_type_the_main_program_opens(self):
        # The package's MIME database is made as the trigger of shared-mime-info makes it; the
        # per-user install has made the user's.
        self.run_tool("update-mime-database", os.path.join(SHARE, "mime"))
        for share in (SHARE, USER_SHARE):
            with self.subTest(share=share):
                source = ET.parse(os.path.join(share, "mime", "packages", APP_ID + ".xml")).getroot()
                ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
                kind = source.find(ns + "mime-type")
                self.assertEqual(kind.get("type"), HOMEWORK_TYPE)
                comments = {c.get(LANG): c.text for c in kind.findall(ns + "comment")}
                self.assertEqual(comments["zh_CN"], "小树苗作业")
                with open(os.path.join(share, "mime", "globs2"), encoding="utf-8") as f:
                    globs = [line.strip().split(":")[1:3] for line in f if not line.startswith("#")]
                self.assertIn([HOMEWORK_TYPE, "*.xsmzy"], globs)
                with open(os.path.join(share, "mime", "types"), encoding="utf-8") as f:
                    self.assertIn(HOMEWORK_TYPE, f.read().split())

    def test_commands_lead_to_the_programs(self):
        for command, program in COMMANDS.items():
            link = os.path.join(STAGE, "usr", "bin", command)
            self.assertEqual(os.readlink(link), "../lib/xiaoshumiao/" + program)
            self.assertTrue(os.access(os.path.realpath(link), os.X_OK), link)
        self.assertFalse(os.path.exists(os.path.join(HOME, ".local", "bin")))

    def test_description_passes_appstream_validation(self):
        name, _ = metainfo()
        result = self.run_tool("appstreamcli", "validate", "--no-net", "--pedantic",
                               os.path.join(SHARE, "metainfo", name))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_description_is_chinese_with_english_for_other_languages(self):
        name, root = metainfo()
        for tag in ("name", "summary", "developer_name"):
            texts = {e.get(LANG): e.text for e in root.findall(tag)}
            self.assertEqual(set(texts), {None, "zh-CN"}, tag)
            self.assertTrue(texts[None].isascii(), texts[None])
            self.assertFalse(texts["zh-CN"].isascii(), texts["zh-CN"])
        self.assertEqual({e.get(LANG) for e in root.iter("p")}, {None, "zh-CN"})
        self.assertEqual(root.find("name").text, "Xiaoshumiao Maths")
        self.assertEqual([e.text for e in root.findall("name") if e.get(LANG) == "zh-CN"], ["小树苗数学"])
        self.assertEqual(root.find("project_license").text, "GPL-3.0-or-later")
        self.assertEqual(name, APP_ID + ".metainfo.xml")
        self.assertEqual(root.find("id").text, APP_ID)
        self.assertEqual(root.find("launchable").text, MAIN)
        icon = root.find("icon").text
        self.assertTrue(os.path.isfile(os.path.join(SHARE, "icons", "hicolor", "48x48", "apps", icon + ".png")))

    def test_newest_release_is_the_version_built_and_packaged(self):
        _, root = metainfo()
        release = root.find("releases/release")
        with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as f:
            version = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", f.read(), re.M).group(1)
        self.assertEqual(release.get("version"), version)
        with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as f:
            changelog = f.read()
        top = re.match(r"xiaoshumiao \(([^)-]+)-[^)]+\)", changelog)
        self.assertIsNotNone(top, "debian/changelog has no entry with a Debian revision")
        self.assertEqual(top.group(1), version)

    def test_icons_in_the_theme_have_their_sizes(self):
        folder = os.path.join(SHARE, "icons", "hicolor")
        sizes = sorted(os.listdir(folder), key=lambda s: int(s.split("x")[0]))
        self.assertGreaterEqual(len(sizes), 5, sizes)
        for size in sizes:
            n = int(size.split("x")[0])
            self.assertEqual(png_size(os.path.join(folder, size, "apps", "xiaoshumiao.png")), (n, n), size)

    def test_every_menu_shows_each_program_once_in_one_place(self):
        self.assertIsNotNone(xdg, "python3-xdg is missing: scripts/install-deps.sh installs it")
        menus = sorted(f for f in os.listdir(MENUS) if f.endswith("-applications.menu")) \
            if os.path.isdir(MENUS) else []
        self.assertTrue(menus, "no desktop menu in /etc/xdg/menus: scripts/install-deps.sh installs some")
        # The menus read the launchers from the data folders of the library's list (the user's
        # first): the package's alone, then a per-user install's.
        data_dirs = xdg.BaseDirectory.xdg_data_dirs
        for install, folders, names in (("package", [SHARE], [MAIN]),
                                        ("per-user", [USER_SHARE, SHARE], [MAIN, REMOVER])):
            data_dirs[:] = folders
            for menu_file in menus:
                with self.subTest(install=install, menu=menu_file):
                    places = menu_places(os.path.join(MENUS, menu_file), names)
                    for name, where in places.items():
                        self.assertEqual(len(where), 1, f"{name} shows in {where}")
                    self.assertEqual(len({where[0] for where in places.values()}), 1, places)

if __name__ == "__main__":
    install()
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        shutil.rmtree(STAGE, ignore_errors=True)
