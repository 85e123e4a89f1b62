"""Drawing, synthesis and checks behind tools/make_assets.py."""
