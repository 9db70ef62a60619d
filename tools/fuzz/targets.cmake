# The fuzz targets: tools/fuzz/<name>.cpp, seeds in tools/fuzz/seeds/<name>,
# kept crash inputs in tests/fuzz/cases/<name>.
set(VERSOLARK_FUZZ_TARGETS plist settings_store script content_db importer_source importer_chinese_poetry)
