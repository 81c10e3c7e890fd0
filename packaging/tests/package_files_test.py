"""The files a package of the suite installs outside its program folder, installed as the
package installs them (prefix /usr below DESTDIR): the launchers and the description pass
the freedesktop and AppStream validators, the icons have their sizes, and every desktop
menu installed on this machine that follows the freedesktop menu rules shows each program
once, both in the same menu.

    package_files_test.py <cmake> <build folder>
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CMAKE, BUILD = sys.argv[1], sys.argv[2]
STAGE = tempfile.mkdtemp(prefix="suite_package_")
SHARE = os.path.join(STAGE, "usr", "share")
LAUNCHERS = ["小树苗数学.desktop", "卸载  小树苗数学.desktop"]
MENUS = "/etc/xdg/menus"

# The menu library reads the XDG folders when it is imported: the menus see the staged
# launchers and nothing of this machine's user.
os.environ.update(XDG_DATA_DIRS=SHARE, XDG_CONFIG_DIRS="/etc/xdg",
                  XDG_DATA_HOME=os.path.join(STAGE, "home-data"),
                  XDG_CONFIG_HOME=os.path.join(STAGE, "home-config"))
try:
    import xdg.Menu
except ImportError:  # python3-xdg
    xdg = None


def install():
    env = dict(os.environ, DESTDIR=STAGE)
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", "/usr"], env=env, check=True,
                   stdout=subprocess.DEVNULL)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24])


class PackageFiles(unittest.TestCase):
    def run_tool(self, *command):
        if not shutil.which(command[0]):
            self.fail(f"{command[0]} is missing: scripts/install-deps.sh installs it")
        return subprocess.run(command, capture_output=True, text=True)

    def test_launchers_pass_desktop_file_validate(self):
        for name in LAUNCHERS:
            path = os.path.join(SHARE, "applications", name)
            result = self.run_tool("desktop-file-validate", path)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""), name)

    def test_description_passes_appstream_validation(self):
        folder = os.path.join(SHARE, "metainfo")
        (name,) = os.listdir(folder)
        result = self.run_tool("appstreamcli", "validate", "--no-net", os.path.join(folder, name))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_description_is_chinese_with_english_for_other_languages(self):
        folder = os.path.join(SHARE, "metainfo")
        (name,) = os.listdir(folder)
        root = ET.parse(os.path.join(folder, name)).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for tag in ("name", "summary", "developer_name"):
            texts = {e.get(lang): e.text for e in root.findall(tag)}
            self.assertEqual(set(texts), {None, "zh-CN"}, tag)
            self.assertTrue(texts[None].isascii(), texts[None])
            self.assertFalse(texts["zh-CN"].isascii(), texts["zh-CN"])
        self.assertEqual({e.get(lang) for e in root.iter("p")}, {None, "zh-CN"})
        self.assertEqual(root.find("name").text, "Xiaoshumiao Maths")
        self.assertEqual([e.text for e in root.findall("name") if e.get(lang) == "zh-CN"], ["小树苗数学"])
        launchable = root.find("launchable").text
        self.assertTrue(os.path.isfile(os.path.join(SHARE, "applications", launchable)), launchable)
        self.assertEqual(name, root.find("id").text + ".metainfo.xml")
        icon = root.find("icon").text
        self.assertTrue(os.path.isfile(os.path.join(SHARE, "icons", "hicolor", "48x48", "apps", icon + ".png")))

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
        for menu_file in menus:
            with self.subTest(menu=menu_file):
                places = {name: [] for name in LAUNCHERS}

                # The menus as allocated by the menu rules (Include, Exclude, OnlyUnallocated,
                # Deleted); a layout only orders them within the menu that holds them.
                def walk(menu, path):
                    for entry in menu.MenuEntries:
                        if entry.Filename in places:
                            places[entry.Filename].append("/".join(path))
                    for sub in menu.Submenus:
                        if not sub.Deleted:
                            walk(sub, path + [sub.Name])

                walk(xdg.Menu.parse(os.path.join(MENUS, menu_file)), [])
                for name, where in places.items():
                    self.assertEqual(len(where), 1, f"{name} shows in {where}")
                self.assertEqual(len({where[0] for where in places.values()}), 1, places)


if __name__ == "__main__":
    install()
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        shutil.rmtree(STAGE, ignore_errors=True)
