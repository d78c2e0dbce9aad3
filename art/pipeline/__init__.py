"""The pictures' pipeline: the manifest, rendering and keying, the recipes, and the build and its check."""
