#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The example checker on small guides: an example read from the code passes, a drifted one
fails, and a gap line stands for the lines left out."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_doc_examples as checker  # noqa: E402

SOURCE = """\
void MainForm::OnButtonClick(const std::string& toolbar, const std::string& name) {
  if (toolbar != kToolbar) return;
  if (name == button::kClose) return ExitProgram();
  if (name == button::kStart) return StartExercise();
}
"""


def guide(block):
    return "Text.\n\n<!-- example: form.cpp -->\n```cpp\n" + block + "```\n"


class CheckDocExamples(unittest.TestCase):
    def run_on(self, text):
        with tempfile.TemporaryDirectory() as d:
            root = Path(d)
            (root / "form.cpp").write_text(SOURCE, encoding="utf-8")
            (root / "GUIDE.md").write_text(text, encoding="utf-8")
            return checker.check(root, root / "GUIDE.md")

    def test_examples(self):
        cases = [
            ("verbatim, indented otherwise", "void MainForm::OnButtonClick(const std::string& toolbar, const std::string& name) {\n"
             "    if (toolbar != kToolbar) return;\n", True),
            ("a gap over the lines left out", "if (toolbar != kToolbar) return;\n…\n  if (name == button::kStart) return StartExercise();\n", True),
            ("a renamed function", "if (name == button::kStart) return BeginExercise();\n", False),
            ("lines in another order", "if (name == button::kStart) return StartExercise();\nif (name == button::kClose) return ExitProgram();\n", False),
            ("lines apart without a gap", "if (toolbar != kToolbar) return;\nif (name == button::kStart) return StartExercise();\n", False),
        ]
        for name, block, passes in cases:
            with self.subTest(name):
                self.assertEqual(self.run_on(guide(block)) == [], passes)

    def test_a_missing_file_or_no_marked_example_fails(self):
        self.assertIn("does not exist", self.run_on(guide("x\n").replace("form.cpp", "gone.cpp"))[0])
        self.assertIn("no marked example", self.run_on("```cpp\nint x;\n```\n")[0])


if __name__ == "__main__":
    unittest.main()
