#!/usr/bin/env python3
"""The layer checker on a small made-up tree: clean, it passes; with one planted
violation of each rule, it fails and names the file, the line, the rule and the include
or linked target, and nothing else.

    python3 tests/tools/check_layers_test.py [path/to/check_layers.py]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_layers.py")

# One file or two per layer, each including only what its layer may, with a few
# look-alikes that are allowed: a library whose headers start with q, a generated
# header, a commented-out link, test code that uses everything.
CLEAN_TREE = {
    "CMakeLists.txt": "set(ZEPHRA_CORE_LIBS zephra_base zephra_engine)\n",
    "cmake/ZephraTargets.cmake": "function(zephra_core_library target folder)\nendfunction()\n",
    "base/CMakeLists.txt":
        "zephra_core_library(zephra_base ${CMAKE_CURRENT_SOURCE_DIR} SUBDIRS text doc\n"
        "  DEPS SQLite::SQLite3 pugixml::pugixml)\n"
        "if(ZEPHRA_FUZZ)\n"
        "  zephra_fuzz_target(zephra_rtf_fuzz fuzz/rtf_fuzz.cpp zephra_base)\n"
        "endif()\n",
    "base/progress.h": "#pragma once\n#include <string>\n",
    "base/text/numbers.h": "#pragma once\n#include <queue>\n#include \"base/progress.h\"\n",
    "base/doc/pdf_join.cpp": "#include <qpdf/QPDF.hh>\n#include \"base/text/numbers.h\"\n",
    "base/fuzz/rtf_fuzz.cpp": "#include \"base/text/numbers.h\"\n",
    "base/ui/CMakeLists.txt":
        "add_library(zephra_gui STATIC controls.cpp)\n"
        "target_link_libraries(zephra_gui PUBLIC zephra_base Qt6::Widgets\n"
        "  Qt6::Charts)  # no zephra_test_support here\n"
        "# target_link_libraries(zephra_gui PRIVATE zephra_project)\n"
        "add_subdirectory(report)\n",
    "base/ui/controls.h": "#pragma once\n#include <QWidget>\n#include \"base/progress.h\"\n",
    "base/ui/controls.cpp": "#include \"controls.h\"\n#include <QtWidgets/QLabel>\n",
    "base/ui/report/CMakeLists.txt":
        "add_library(zephra_report STATIC report.cpp)\n"
        "target_link_libraries(zephra_report PUBLIC zephra_gui Qt6::PrintSupport\n"
        "  PRIVATE PkgConfig::QPDF ${CMAKE_DL_LIBS})\n",
    "base/ui/report/report.cpp":
        "#include <QPrinter>\n#include <qpdf/QPDFWriter.hh>\n#include \"base/ui/controls.h\"\n",
    "engine/CMakeLists.txt": "zephra_core_library(zephra_engine ${CMAKE_CURRENT_SOURCE_DIR} DEPS zephra_base)\n",
    "engine/fan_search.h": "#pragma once\n#include \"base/text/numbers.h\"\n#include \"engine/curves.h\"\n",
    "engine/curves.h": "#pragma once\n#include <vector>\n",
    "project/CMakeLists.txt":
        "zephra_core_library(zephra_project ${CMAKE_CURRENT_SOURCE_DIR}/model DEPS zephra_engine)\n",
    "project/model/project.h": "#pragma once\n#include \"engine/fan_search.h\"\n",
    "project/model/project_file.cpp": "#include \"project/model/project.h\"\n#include \"zephra_version.h\"\n",
    "project/ui/CMakeLists.txt":
        "add_library(zephra_project_ui STATIC position_form.cpp)\n"
        "target_link_libraries(zephra_project_ui PUBLIC zephra_gui zephra_report zephra_project)\n",
    "project/ui/position_form.cpp":
        "#include <QDialog>\n#include \"project/model/project.h\"\n#include \"base/ui/report/report.h\"\n",
    "calc/CMakeLists.txt":
        "zephra_core_library(zephra_calc ${CMAKE_CURRENT_SOURCE_DIR}/model DEPS zephra_engine zephra_project)\n",
    "calc/model/lcc.h": "#pragma once\n#include \"project/model/project.h\"\n",
    "calc/ui/lcc_form.cpp": "#include <QWidget>\n#include \"calc/model/lcc.h\"\n#include \"project/ui/position_form.h\"\n",
    "blackbox/CMakeLists.txt":
        "zephra_core_library(zephra_blackbox ${CMAKE_CURRENT_SOURCE_DIR} DEPS zephra_engine zephra_calc)\n"
        "add_executable(zephra_bb_client examples/zephra_bb_client.c)\n"
        "target_link_libraries(zephra_bb_client PRIVATE ${CMAKE_DL_LIBS})\n",
    "blackbox/call_state.cpp":
        "#include \"blackbox/call_state.h\"\n#include \"calc/model/lcc.h\"\n#include \"app/core/settings.h\"\n",
    "blackbox/call_state.h": "#pragma once\n#include \"engine/fan_search.h\"\n",
    "blackbox/examples/zephra_bb_client.c": "#include <dlfcn.h>\n#include \"blackbox/zephra_bb_api.h\"\n",
    "blackbox/fuzz/request_fuzz.cpp": "#include \"blackbox/call_state.h\"\n",
    "app/core/CMakeLists.txt":
        "zephra_core_library(zephra_app_core ${CMAKE_CURRENT_SOURCE_DIR} DEPS ${ZEPHRA_CORE_LIBS} zephra_calc)\n",
    "app/core/settings.h": "#pragma once\n#include \"calc/model/lcc.h\"\n",
    "app/core/fuzz/settings_fuzz.cpp": "#include \"app/core/settings.h\"\n",
    "app/ui/CMakeLists.txt":
        "add_library(zephra_app STATIC settings_form.cpp)\n"
        "target_link_libraries(zephra_app PUBLIC zephra_app_core zephra_gui zephra_report zephra_search\n"
        "  zephra_viewer)\n",
    "app/ui/settings_form.cpp":
        "#include <QMainWindow>\n#include \"app/core/settings.h\"\n#include \"viewer/ui/curves/curve_page.h\"\n",
    "search/core/criteria.h": "#pragma once\n#include \"app/core/settings.h\"\n",
    "search/ui/CMakeLists.txt":
        "add_library(zephra_search STATIC page_form.cpp)\n"
        "target_link_libraries(zephra_search PUBLIC zephra_search_core zephra_gui)\n",
    "search/ui/page_form.cpp": "#include <QLabel>\n#include \"search/core/criteria.h\"\n",
    "viewer/core/fan_view.h": "#pragma once\n#include \"calc/model/lcc.h\"\n",
    "viewer/ui/curves/curve_page.h": "#pragma once\n#include <QChartView>\n#include \"viewer/core/fan_view.h\"\n",
    "tests/support/CMakeLists.txt":
        "add_library(zephra_test_support STATIC search_setup.cpp)\n"
        "target_link_libraries(zephra_test_support PUBLIC zephra_engine zephra_catgen)\n",
    "tests/support/search_setup.h": "#pragma once\n#include \"tools/catgen/catalogue_files.h\"\n",
    "tests/project/sample_project_fixture.h": "#pragma once\n#include \"project/model/project.h\"\n",
    "tests/app/settings_test.cpp":
        "#include <QApplication>\n#include \"app/ui/settings_form.h\"\n#include \"support/search_setup.h\"\n",
    "tools/CMakeLists.txt":
        "add_library(zephra_catgen STATIC catgen/catalogue_files.cpp)\n"
        "target_link_libraries(zephra_catgen PUBLIC zephra_base)\n",
    "tools/catgen/catalogue_files.h": "#pragma once\n#include \"base/progress.h\"\n",
    "tools/screens/main.cpp": "#include <QApplication>\n#include \"tests/support/search_setup.h\"\n",
    "bench/search_bench.cpp": "#include \"tests/support/search_setup.h\"\n",
    "bench/bench_setup.h": "#pragma once\n",
}

# (what is planted, file, text appended to it, rule reported, what the report names).
# The report must point at the last line appended, the one that holds the include or the
# linked target.
PLANTS = [
    ("a: a Qt header in the application core", "app/core/settings.h",
     "#include <QString>\n", "a.", "<QString>"),
    ("a: a Qt module header in a fuzz source", "blackbox/fuzz/request_fuzz.cpp",
     "#include <QtCore/QByteArray>\n", "a.", "<QtCore/QByteArray>"),
    ("a: a lower-case Qt header in a calculation model", "calc/model/lcc.h",
     "#include <qglobal.h>\n", "a.", "<qglobal.h>"),
    ("a: a window header in a search core", "search/core/criteria.h",
     "#include \"search/ui/page_form.h\"\n", "a.", "search/ui/page_form.h"),
    ("a: a GUI kit header in the project model", "project/model/project_file.cpp",
     "#include \"base/ui/controls.h\"\n", "a.", "base/ui/controls.h"),
    ("a: test support in the fan-view core", "viewer/core/fan_view.h",
     "#include \"tests/support/search_setup.h\"\n", "a.", "tests/support/search_setup.h"),
    ("b: the engine in a base routine", "base/text/numbers.h",
     "#include \"engine/curves.h\"\n", "b.", "engine/curves.h"),
    ("b: the application core in the GUI kit", "base/ui/controls.h",
     "#include \"app/core/settings.h\"\n", "b.", "app/core/settings.h"),
    ("b: a window in the report layer", "base/ui/report/report.cpp",
     "#include \"viewer/ui/curves/curve_page.h\"\n", "b.", "viewer/ui/curves/curve_page.h"),
    ("c: the project model in the engine", "engine/fan_search.h",
     "#include \"project/model/project.h\"\n", "c.", "project/model/project.h"),
    ("c: the catalogue generator in the engine", "engine/curves.h",
     "#include \"tools/catgen/catalogue_files.h\"\n", "c.", "tools/catgen/catalogue_files.h"),
    ("d: a window in the selection library", "blackbox/call_state.cpp",
     "#include \"viewer/ui/curves/curve_page.h\"\n", "d.", "viewer/ui/curves/curve_page.h"),
    ("d: a benchmark header in the example client", "blackbox/examples/zephra_bb_client.c",
     "#include \"bench/bench_setup.h\"\n", "d.", "bench/bench_setup.h"),
    ("e: test support in a window", "app/ui/settings_form.cpp",
     "#include \"tests/support/search_setup.h\"\n", "e.", "tests/support/search_setup.h"),
    ("e: the catalogue generator in the GUI kit", "base/ui/controls.cpp",
     "#include \"tools/catgen/catalogue_files.h\"\n", "e.", "tools/catgen/catalogue_files.h"),
    ("e: a fixture found through the tests' include root", "project/ui/position_form.cpp",
     "#include \"project/sample_project_fixture.h\"\n", "e.",
     "tests/project/sample_project_fixture.h"),
    ("f: a window library links test support", "search/ui/CMakeLists.txt",
     "# the screenshots set up the engine as the tests do\n"
     "target_link_libraries(zephra_search PRIVATE zephra_test_support)\n",
     "f.", "zephra_test_support"),
    ("f: a core library depends on the generator", "project/CMakeLists.txt",
     "zephra_core_library(zephra_project_io ${CMAKE_CURRENT_SOURCE_DIR}/io SUBDIRS x\n"
     "  DEPS zephra_engine zephra_catgen)\n", "f.", "zephra_catgen"),
    ("f: test support through a variable", "app/core/CMakeLists.txt",
     "set(shell_libs zephra_base zephra_test_support)\n"
     "target_link_libraries(zephra_app_core PRIVATE ${shell_libs})\n", "f.", "zephra_test_support"),
    ("f: a fuzz target links test support", "base/CMakeLists.txt",
     "zephra_fuzz_target(zephra_xml_fuzz fuzz/xml_fuzz.cpp zephra_base zephra_test_support)\n",
     "f.", "zephra_test_support"),
    ("f: the GUI kit links the project model", "base/ui/CMakeLists.txt",
     "target_link_libraries(zephra_gui\n  PUBLIC zephra_project)\n", "f.", "zephra_project"),
    ("f: the report layer links a window library", "base/ui/report/CMakeLists.txt",
     "target_link_libraries(zephra_report PRIVATE zephra_viewer)\n", "f.", "zephra_viewer"),
]


def run_checker(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True,
                          timeout=60)


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="check_layers_")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_clean_tree_passes(self):
        write_tree(self.folder, CLEAN_TREE)
        result = run_checker(self.folder)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)

    def test_each_planted_violation_is_reported_alone(self):
        for name, path, text, rule, shown in PLANTS:
            with self.subTest(name):
                root = os.path.join(self.folder, name.replace(" ", "_").replace(":", ""))
                write_tree(root, CLEAN_TREE)
                with open(os.path.join(root, path), "a", encoding="utf-8") as f:
                    f.write(text)
                line = (CLEAN_TREE[path] + text).count("\n")

                result = run_checker(root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                reports = result.stdout.splitlines()
                self.assertEqual(len(reports), 1, result.stdout)
                fields = reports[0].split(": ")
                self.assertEqual(len(fields), 3, reports[0])
                self.assertEqual(fields[0], f"{path}:{line}", reports[0])
                self.assertTrue(fields[1].startswith(rule), reports[0])
                self.assertIn(shown, fields[2], reports[0])

    def test_missing_root_is_an_error_not_a_pass(self):
        result = run_checker(os.path.join(self.folder, "nowhere"))
        self.assertNotEqual(result.returncode, 0)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CHECKER = sys.argv.pop(1)
    unittest.main(verbosity=2)
